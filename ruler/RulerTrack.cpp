#include "platform/SysUtils.h"
#include "ruler/RulerTrack.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/Canvas.h"
#include "platform/PenSaver.h"
#include "ruler/ZelkCustomGraphicRuler.h"

TRulerTrack::TRulerTrack(TZelkCustomGraphicRuler* owner) : owner_(owner), pen_(std::make_unique<TPen>()) {
    // The mode is set before the pen is connected, so construction notifies nobody.
    pen_->SetMode(pmNotXor);
    pen_->SetOnChange([this](TObject*) { Changed(); });
}

TRulerTrack::~TRulerTrack() = default;

void TRulerTrack::Changed() {
    if (onChange_) onChange_(this);
}

void TRulerTrack::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TRulerTrack*>(source)) {
        SetPen(other->Pen());
        SetVisible(other->Visible());
        SetPosition(other->Position());
        SetMin(other->Min());
        SetMax(other->Max());
        SetBorderOffset(other->BorderOffset());
        SetTrackLen(other->TrackLen());
        return;
    }
    TPersistent::Assign(source);
}

void TRulerTrack::DrawTrack(TCanvas* canvas) const {
    if (!visible_ || owner_ == nullptr) return;
    TPenSaver saver(canvas->Pen());
    canvas->Pen()->Assign(pen_.get());
    const std::int32_t along = SaturateToInt32(std::int64_t{position_} + owner_->IdentStart());
    const std::int32_t from = borderOffset_;
    const std::int32_t to = SaturateToInt32(std::int64_t{borderOffset_} + trackLen_);
    const std::array<TPoint, 2> line = IsHorizontalKind(owner_->Kind())
                                           ? std::array<TPoint, 2>{TPoint{along, from}, TPoint{along, to}}
                                           : std::array<TPoint, 2>{TPoint{from, along}, TPoint{to, along}};
    canvas->Polyline(line);
}
