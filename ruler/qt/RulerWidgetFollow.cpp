// ZelkRulerWidget::attachTo: the ruler follows a scroll area's position and the pointer over it.
#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

#include "ruler/qt/ZelkRulerWidget.h"
#include "ruler/view/RulerView.h"

void ZelkRulerWidget::attachTo(QAbstractScrollArea* area) {
    letGo();
    if (area == nullptr || area->viewport() == nullptr) return;
    area_ = area;
    viewport_ = area->viewport();
    // Without tracking the viewport reports moves only while a button is held.
    viewport_->setMouseTracking(true);
    viewport_->installEventFilter(this);
    // The area moving in its window moves the viewport's first pixel against the ruler.
    area->installEventFilter(this);
    // A scroll area's content says where its first pixel lies; it moves after the bars tell.
    if (const auto* scrollArea = qobject_cast<QScrollArea*>(area); scrollArea != nullptr && scrollArea->widget()) {
        content_ = scrollArea->widget();
        content_->installEventFilter(this);
    }
    areaLinks_ = {connect(area, &QObject::destroyed, this, [this] { letGo(); }),
                  connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); }),
                  connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); })};
    follow();
}

QAbstractScrollArea* ZelkRulerWidget::area() const { return qobject_cast<QAbstractScrollArea*>(area_.data()); }

void ZelkRulerWidget::letGo() {
    for (QMetaObject::Connection& link : areaLinks_) disconnect(link);
    if (viewport_ != nullptr) viewport_->removeEventFilter(this);
    if (area_ != nullptr) area_->removeEventFilter(this);
    if (content_ != nullptr) content_->removeEventFilter(this);
    content_ = nullptr;
    area_ = nullptr;
    viewport_ = nullptr;
    if (view_ != nullptr) view_->StopFollowing();
}

QPoint ZelkRulerWidget::viewportOrigin() const {
    // Through the window both share, which every platform places alike; global positions serve
    // a viewport in another window.
    QWidget* top = window();
    if (viewport_->window() == top) return mapFrom(top, viewport_->mapTo(top, QPoint(0, 0)));
    return mapFromGlobal(viewport_->mapToGlobal(QPoint(0, 0)));
}

void ZelkRulerWidget::follow() {
    const QAbstractScrollArea* scrolled = area();
    if (scrolled == nullptr || viewport_ == nullptr) return;
    const QPoint origin = viewportOrigin();
    // The offset is where the content's first pixel lies before the viewport. A scroll area's
    // content widget shows it in either direction; otherwise the bars count it, the horizontal one
    // from the right end under right-to-left, where the content begins at the right.
    QPoint offset(scrolled->horizontalScrollBar()->value(), scrolled->verticalScrollBar()->value());
    if (content_ != nullptr && content_->parentWidget() == viewport_) {
        offset = -content_->pos();
    } else if (scrolled->isRightToLeft()) {
        offset.setX(scrolled->horizontalScrollBar()->maximum() - offset.x());
    }
    view_->Follow(origin.x(), origin.y(), offset.x(), offset.y());
}

QPointF ZelkRulerWidget::contentOrigin() const { return {view_->ContentOriginX(), view_->ContentOriginY()}; }

void ZelkRulerWidget::setContentOrigin(const QPointF& origin) {
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y())) {
        qWarning("ZelkRulerWidget: contentOrigin (%g, %g) is not a point", origin.x(), origin.y());
        return;
    }
    if (origin == contentOrigin()) return;
    view_->SetContentOrigin(origin.x(), origin.y());
    emit contentOriginChanged(origin);
}

bool ZelkRulerWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && viewport_ != nullptr) {
        switch (event->type()) {
            case QEvent::MouseMove: {
                const QPointF at = static_cast<QMouseEvent*>(event)->position() + QPointF(viewportOrigin());
                view_->FollowPointer(at.x(), at.y());
                break;
            }
            case QEvent::Leave: view_->PointerLeft(); break;
            case QEvent::Move:
            case QEvent::Resize: follow(); break;
            default: break;
        }
    } else if (watched == area_ && area_ != nullptr) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) follow();
    } else if (watched == content_ && content_ != nullptr) {
        if (event->type() == QEvent::Move) follow();
    }
    return QWidget::eventFilter(watched, event);
}
