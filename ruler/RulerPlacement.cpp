// Design-time placement: a ruler dropped on a parent in a designer picks its edge from the rulers
// already there (top, then left, then right, then bottom) and widens the top ruler's indent to the
// left ruler's width, so four rulers dropped one after another frame their parent.
#include "ruler/ZelkCustomGraphicRuler.h"

#include <optional>

#include "ruler/RulerPlacement_p.h"

namespace {

TAlign AlignOfEdge(TRulerKind edge) {
    switch (edge) {
        case rkTop: return alTop;
        case rkLeft: return alLeft;
        case rkRight: return alRight;
        case rkBottom: return alBottom;
    }
    return alNone;
}

}  // namespace

void TZelkCustomGraphicRuler::SetParent(TWinControl* parent) {
    const TComponentState state = ComponentState();
    TCustomControl::SetParent(parent);
    PlaceInDesigner(state);
}

void TZelkCustomGraphicRuler::PlaceInDesigner(TComponentState state) {
    const std::optional<TDesignerPlacement> placement = DesignerPlacement(
        state, Parent() != nullptr, [this](TRulerKind kind) { return FindSiblingRuler(kind) != nullptr; });
    if (!placement) return;
    SetKind(placement->Edge);
    SetAlign(AlignOfEdge(placement->Edge));
    if (placement->WidensTopIndent) FindSiblingRuler(rkTop)->SetIdentStart(Width());
}

TZelkCustomGraphicRuler* TZelkCustomGraphicRuler::FindSiblingRuler(TRulerKind kind) const {
    const TWinControl* parent = Parent();
    if (parent == nullptr) return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* ruler = dynamic_cast<TZelkCustomGraphicRuler*>(parent->Controls(i));
        if (ruler != nullptr && ruler != this && ruler->Kind() == kind) return ruler;
    }
    return nullptr;
}
