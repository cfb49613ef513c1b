#include "platform/qt/QtPropertyWatch.h"

#include <QMetaProperty>

#include <cmath>

namespace {

// NaN is the same value as NaN here: a property that stays NaN has not changed.
bool Same(const QVariant& a, const QVariant& b) {
    if (a.metaType() == b.metaType() && a.metaType().id() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return a == b;
}

}  // namespace

TQtPropertyWatch::TQtPropertyWatch(const QObject* object) {
    // Only the class's own: what its bases declare they announce themselves.
    const QMetaObject* meta = object->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal()) watched_.push_back(TWatched{i, property.read(object)});
    }
}

void TQtPropertyWatch::Announce(QObject* object) {
    // A handler's write announces itself from inside a signal: the outer pass goes round again.
    if (announcing_) {
        again_ = true;
        return;
    }
    announcing_ = true;
    const QMetaObject* meta = object->metaObject();
    do {
        again_ = false;
        for (TWatched& watched : watched_) {
            const QMetaProperty property = meta->property(watched.Property);
            QVariant now = property.read(object);
            if (Same(now, watched.Seen)) continue;
            watched.Seen = now;
            const QMetaMethod notify = property.notifySignal();
            if (notify.parameterCount() == 0) {
                notify.invoke(object, Qt::DirectConnection);
            } else {
                notify.invoke(object, Qt::DirectConnection, QGenericArgument(now.typeName(), now.constData()));
            }
        }
    } while (again_);
    announcing_ = false;
}
