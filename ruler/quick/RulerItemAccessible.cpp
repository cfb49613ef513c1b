// The Qt Quick item for screen readers: the role, name and description the widget has (see
// RulerWidgetAccessible.cpp for why a graphic), written to Qt Quick's Accessible attached
// properties, which put the item into the window's accessible tree and tell assistive technology
// when they change. Qt Quick offers a value only to sliders, spin boxes, dials and scroll bars, so
// the value under the track line, which the widget reports, is not offered here.
#include "ruler/quick/RulerItemAccessible_p.h"

#include <QAccessible>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/RulerWidgetAccessible_p.h"
#include "ruler/quick/ZelkRulerItem.h"

namespace {

// The type of Qt Quick's Accessible attached object, known by name once an engine has imported
// QtQuick: the public way to it, where its class is Qt Quick's private API.
const QMetaObject* accessibleAttachedType() {
    static const QMetaObject* type = nullptr;
    if (type == nullptr) type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    return type;
}

class RulerItemDescriber : public QObject {
public:
    explicit RulerItemDescriber(ZelkRulerItem* ruler) : QObject(ruler), item_(ruler) {
        // Not from the constructor: the engine that creates the item sets it up after it, and
        // the application's own Accessible bindings come after that.
        QMetaObject::invokeMethod(this, &RulerItemDescriber::describe, Qt::QueuedConnection);
        // In a window the item is in a scene, whose QtQuick import makes the attached type known.
        connect(ruler, &QQuickItem::windowChanged, this, &RulerItemDescriber::describe);
        connect(ruler, &ZelkRulerItem::kindChanged, this, &RulerItemDescriber::describe);
        connect(ruler, &ZelkRulerItem::measureChanged, this, &RulerItemDescriber::describe);
        connect(ruler, &ZelkRulerItem::measureTextChanged, this, &RulerItemDescriber::describe);
        // Scrolling moves the scale at every frame: the description changes with it only while the
        // range band shows, whose numbers it moves.
        for (auto changed : {&ZelkRulerItem::startPosChanged, &ZelkRulerItem::scaleFactorChanged,
                             &ZelkRulerItem::measureFactorChanged}) {
            connect(ruler, changed, this, &RulerItemDescriber::describeBand);
        }
        connect(ruler, &ZelkRulerItem::identStartChanged, this, &RulerItemDescriber::describeBand);
        for (auto changed : {&ZelkRulerItem::rangeStartChanged, &ZelkRulerItem::rangeEndChanged}) {
            connect(ruler, changed, this, &RulerItemDescriber::describe);
        }
        for (auto changed : {&ZelkRulerItem::oppositeChanged, &ZelkRulerItem::rangeEnabledChanged,
                             &ZelkRulerItem::rangeToTrackChanged, &ZelkRulerItem::measureVisibleChanged}) {
            connect(ruler, changed, this, &RulerItemDescriber::describe);
        }
        // A band that ends at the track line moves with it.
        connect(ruler, &ZelkRulerItem::trackPositionChanged, this, [this, ruler] {
            if (ruler->rangeEnabled() && ruler->rangeToTrack()) describe();
        });
    }

private:
    void describeBand() {
        const auto* ruler = qobject_cast<const ZelkRulerItem*>(item_);
        if (ruler != nullptr && ruler->rangeEnabled()) describe();
    }

    void describe() {
        // Not once the ruler's own destructor has run: the item leaves its window after it.
        const auto* ruler = qobject_cast<const ZelkRulerItem*>(item_);
        if (ruler == nullptr) return;
        if (attached_ == nullptr) {
            const QMetaObject* type = accessibleAttachedType();
            if (type == nullptr) return;
            attached_ = qmlAttachedPropertiesObject(item_, qmlAttachedPropertiesFunction(item_, type), true);
            if (attached_ == nullptr) return;
            if (attached_->property("role").toInt() == QAccessible::NoRole) {
                attached_->setProperty("role", QVariant::fromValue(QAccessible::Graphic));
            }
        }
        const RulerFacts facts = rulerFacts(*ruler, ruler->width(), ruler->height());
        write("name", name_, RulerSpeech::name(facts));
        write("description", description_, RulerSpeech::description(facts));
    }

    // A text the application gave the item stays: only the one written here last is replaced.
    void write(const char* property, QString& written, const QString& text) {
        if (attached_->property(property).toString() != written) return;
        written = text;
        attached_->setProperty(property, text);
    }

    // As a plain object: while it is destroyed it is no longer a ruler.
    QObject* item_;
    QPointer<QObject> attached_;
    QString name_;
    QString description_;
};

}  // namespace

void attachRulerItemAccessibility(ZelkRulerItem* item) { new RulerItemDescriber(item); }
