// Design-time placement: a ruler dropped on a parent in a designer picks its edge from the rulers
// already there (top, then left, then right, then bottom) and widens the top ruler's indent to the
// left ruler's width, so four rulers dropped one after another frame their parent.
#include "ruler/ZelkCustomGraphicRuler.h"

void TZelkCustomGraphicRuler::SetParent(TWinControl* parent) {
    const TComponentState state = ComponentState();
    TCustomControl::SetParent(parent);
    if (state.Contains(csLoading) || !state.Contains(csDesigning) || Parent() == nullptr) return;
    PlaceInDesigner();
}

void TZelkCustomGraphicRuler::PlaceInDesigner() {
    TZelkCustomGraphicRuler* top = FindSiblingRuler(rkTop);
    if (top == nullptr) {
        SetKind(rkTop);
        SetAlign(alTop);
        return;
    }
    if (FindSiblingRuler(rkLeft) == nullptr) {
        SetKind(rkLeft);
        SetAlign(alLeft);
        top->SetIdentStart(Width());
        return;
    }
    if (FindSiblingRuler(rkRight) == nullptr) {
        SetKind(rkRight);
        SetAlign(alRight);
        return;
    }
    if (FindSiblingRuler(rkBottom) == nullptr) {
        SetKind(rkBottom);
        SetAlign(alBottom);
    }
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
