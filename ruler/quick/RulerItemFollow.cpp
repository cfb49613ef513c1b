// ZelkRulerItem's flickable: the ruler follows a Flickable's content position and the pointer over
// it.
#include <QMouseEvent>
#include <QQmlInfo>
#include <QQuickWindow>

#include <cmath>

#include "ruler/quick/ZelkRulerItem.h"
#include "ruler/view/RulerView.h"

QQuickItem* ZelkRulerItem::flickable() const { return flickable_; }

// Null lets go of the current item, and a refused value leaves the current one in place. The order
// matters: letGo() clears flickable_, so it has to run before the new value is stored, and the
// signal comes last, when flickable() already reads the new value.
void ZelkRulerItem::setFlickable(QQuickItem* value) {
    if (value == flickable_) return;
    // Flickable's class is not public API: it is known by its name and its properties.
    if (value != nullptr && !value->inherits("QQuickFlickable")) {
        qmlWarning(this) << "flickable: " << value->metaObject()->className() << " is not a Flickable";
        return;
    }
    letGo();
    flickable_ = value;
    if (value != nullptr) {
        // Whatever moves the content or either item against the other moves the value at the
        // content's first pixel.
        flickableLinks_ = {
            connect(value, &QObject::destroyed, this, [this] {
                // Letting go first means a handler of the signal already reads null from
                // flickable().
                letGo();
                emit flickableChanged(nullptr);
            }),
            connect(value, SIGNAL(contentXChanged()), this, SLOT(follow())),
            connect(value, SIGNAL(contentYChanged()), this, SLOT(follow())),
            connect(value, SIGNAL(originXChanged()), this, SLOT(follow())),
            connect(value, SIGNAL(originYChanged()), this, SLOT(follow())),
            connect(value, &QQuickItem::xChanged, this, &ZelkRulerItem::follow),
            connect(value, &QQuickItem::yChanged, this, &ZelkRulerItem::follow),
        };
        // The links report only later changes, so the present position is taken here.
        follow();
    }
    emit flickableChanged(value);
}

// Emits nothing: each caller announces the change itself.
void ZelkRulerItem::letGo() {
    for (QMetaObject::Connection& link : flickableLinks_) disconnect(link);
    flickable_ = nullptr;
    if (view_ != nullptr) view_->StopFollowing();
}

// Connected by name through SLOT(), so a rename breaks the links at run time, not when compiling.
void ZelkRulerItem::follow() {
    if (flickable_ == nullptr) return;
    // The Flickable's top-left corner is its viewport's first pixel.
    const QPointF first = mapFromItem(flickable_, QPointF(0, 0));
    // The origin can differ from zero: a contentX of 120 with an originX of -30 is an offset of
    // 150.
    const double offsetX = flickable_->property("contentX").toDouble() - flickable_->property("originX").toDouble();
    const double offsetY = flickable_->property("contentY").toDouble() - flickable_->property("originY").toDouble();
    view_->Follow(first.x(), first.y(), offsetX, offsetY);
}

QPointF ZelkRulerItem::contentOrigin() const { return {view_->ContentOriginX(), view_->ContentOriginY()}; }

void ZelkRulerItem::setContentOrigin(const QPointF& origin) {
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y())) {
        qmlWarning(this) << "contentOrigin: (" << origin.x() << ", " << origin.y() << ") is not a point";
        return;
    }
    // QPointF compares approximately, so a difference of rounding size is neither written nor
    // signalled.
    if (origin == contentOrigin()) return;
    view_->SetContentOrigin(origin.x(), origin.y());
    emit contentOriginChanged(origin);
}

// The filter watches the whole window, so a move has to be tested against the flickable's own
// area.
bool ZelkRulerItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && flickable_ != nullptr) {
        switch (event->type()) {
            case QEvent::MouseMove: {
                const QPointF scene = static_cast<QMouseEvent*>(event)->scenePosition();
                // contains() expects the item's own coordinates: for a flickable at (100, 50) in
                // the scene, (150, 80) becomes (50, 30).
                if (flickable_->contains(flickable_->mapFromScene(scene))) {
                    const QPointF at = mapFromScene(scene);
                    view_->FollowPointer(at.x(), at.y());
                } else {
                    view_->PointerLeft();
                }
                break;
            }
            // Once the pointer is outside the window, no move arrives to report that it left the
            // flickable.
            case QEvent::Leave: view_->PointerLeft(); break;
            default: break;
        }
    }
    return QQuickItem::eventFilter(watched, event);
}
