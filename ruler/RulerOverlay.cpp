/*
 * Brings pen changes and setting changes together in Changed, which does nothing while no handler
 * is set.
 */
#include "ruler/RulerOverlay.h"

TRulerOverlay::TRulerOverlay(const TOverlayOwner* owner, TColor penColor)
    : owner_(owner), pen_(std::make_unique<TPen>()) {
    pen_->SetColor(penColor);
    pen_->SetMode(pmNotXor);
    pen_->SetOnChange([this](TObject*) { Changed(); });
}

TRulerOverlay::~TRulerOverlay() = default;

void TRulerOverlay::Changed() {
    if (onChange_) onChange_(this);
}
