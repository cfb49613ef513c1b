// ZelkRulerWidget in a form designer: given a parent, it takes the first free edge among the rulers
// already there, stretches along that edge as an aligned control does, and widens the top ruler's
// indent when it arrives on the left.
#include <QEvent>

#include <algorithm>
#include <optional>

#include "ruler/RulerPlacement_p.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"

void ZelkRulerWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) placeInDesigner();
    lookChanged(event);
}

void ZelkRulerWidget::placeInDesigner() {
    const QWidget* parent = parentWidget();
    const std::optional<TDesignerPlacement> placement =
        DesignerPlacement(ruler()->ComponentState(), parent != nullptr,
                          [this](TRulerKind kind) { return findSiblingRuler(static_cast<Kind>(kind)) != nullptr; });
    if (!placement) return;
    const TRulerKind edge = placement->Edge;
    setKind(static_cast<Kind>(edge));

    // Top and bottom rulers span the parent; left and right ones the band between them, and a
    // bottom ruler arriving shortens them to end where it begins, as alignment would.
    const int across = IsHorizontalKind(edge) ? sizeHint().height() : sizeHint().width();
    const QSize room = parent->size();
    ZelkRulerWidget* top = findSiblingRuler(Top);
    const ZelkRulerWidget* bottom = findSiblingRuler(Bottom);
    const int bandTop = top != nullptr ? top->height() : 0;
    const int bandHeight = std::max(0, (bottom != nullptr ? room.height() - bottom->height() : room.height()) - bandTop);
    switch (edge) {
        case rkTop: setGeometry(0, 0, room.width(), across); break;
        case rkLeft: setGeometry(0, bandTop, across, bandHeight); break;
        case rkRight: setGeometry(room.width() - across, bandTop, across, bandHeight); break;
        case rkBottom:
            setGeometry(0, room.height() - across, room.width(), across);
            for (const Kind side : {Left, Right}) {
                if (ZelkRulerWidget* ruler = findSiblingRuler(side)) {
                    ruler->resize(ruler->width(), std::max(0, y() - ruler->y()));
                }
            }
            break;
    }
    if (placement->WidensTopIndent) top->setIdentStart(width());
    emit placedInDesigner();
}

ZelkRulerWidget* ZelkRulerWidget::findSiblingRuler(Kind edge) const {
    const QWidget* parent = parentWidget();
    if (parent == nullptr) return nullptr;
    for (QObject* child : parent->children()) {
        auto* ruler = qobject_cast<ZelkRulerWidget*>(child);
        if (ruler != nullptr && ruler != this && ruler->kind() == edge) return ruler;
    }
    return nullptr;
}
