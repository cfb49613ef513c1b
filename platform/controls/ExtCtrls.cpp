/*
 * Paints a panel as nested bevel rings, a filled face and a caption, and keeps aligned children
 * inside the rings. Paint passes one rectangle through the outer and then the inner bevel, each
 * shrinking it, and fills and captions what is left. AdjustClientRect works out the same inset by
 * arithmetic, so DrawBevel and BevelInset must agree on the room each bevel kind takes.
 */
#include "platform/controls/ExtCtrls.h"

#include <algorithm>

#include "platform/core/Colors.h"

namespace {

// Draws width rings just inside rect, light on the top and left edges and dark on the bottom and
// right ones, and shrinks rect by them.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topLeft, TColor bottomRight, std::int32_t width) {
    TBrush* brush = canvas->Brush();
    brush->SetStyle(bsSolid);
    // Stops once the rectangle is used up, however large width is: a 4 x 4 area takes two rings
    // and ends empty.
    for (std::int32_t i = 0; i < width && rect.Right > rect.Left && rect.Bottom > rect.Top; ++i) {
        brush->SetColor(topLeft);
        canvas->FillRect(TRect{rect.Left, rect.Top, rect.Right, rect.Top + 1});
        canvas->FillRect(TRect{rect.Left, rect.Top, rect.Left + 1, rect.Bottom});
        // These edges are drawn last, so they own the top-right and bottom-left corner pixels that
        // both pairs cover.
        brush->SetColor(bottomRight);
        canvas->FillRect(TRect{rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom});
        canvas->FillRect(TRect{rect.Right - 1, rect.Top, rect.Right, rect.Bottom});
        rect = TRect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    }
}

void DrawBevel(TCanvas* canvas, TRect& rect, TBevelCut cut, TColor face, std::int32_t width) {
    switch (cut) {
        case bvLowered: Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, width); break;
        case bvRaised: Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, width); break;
        // Takes the same room as a visible bevel, but in the face colour.
        case bvSpace: Frame3D(canvas, rect, face, face, width); break;
        case bvNone: break;
    }
}

std::int64_t BevelInset(TBevelCut cut, std::int32_t width) { return cut == bvNone ? 0 : width; }

}  // namespace

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque});
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

TPanel::~TPanel() = default;

void TPanel::BevelChanged() {
    // A bevel's kind or width changes the area left for children, so they are realigned as well as
    // the panel repainted.
    Realign();
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut value) {
    if (bevelOuter_ == value) return;
    bevelOuter_ = value;
    BevelChanged();
}

void TPanel::SetBevelInner(TBevelCut value) {
    if (bevelInner_ == value) return;
    bevelInner_ = value;
    BevelChanged();
}

void TPanel::SetBevelWidth(std::int32_t value) {
    // Clamped before the comparison, so setting 0 on a panel whose width is already 1 changes
    // nothing.
    value = std::max(value, 1);
    if (bevelWidth_ == value) return;
    bevelWidth_ = value;
    BevelChanged();
}

void TPanel::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Invalidate();
}

void TPanel::AdjustClientRect(TRect& rect) const {
    // Summed in 64 bits so that wide bevels cannot overflow. The limits below keep the result from
    // turning inside out: a span of 0 to 10 with an inset of 8 becomes 8 to 8, not 8 to 2.
    const std::int64_t inset = BevelInset(bevelOuter_, bevelWidth_) + BevelInset(bevelInner_, bevelWidth_);
    const std::int64_t left = std::min<std::int64_t>(rect.Left + inset, rect.Right);
    const std::int64_t top = std::min<std::int64_t>(rect.Top + inset, rect.Bottom);
    rect = TRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                 static_cast<std::int32_t>(std::max<std::int64_t>(rect.Right - inset, left)),
                 static_cast<std::int32_t>(std::max<std::int64_t>(rect.Bottom - inset, top))};
}

void TPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    const TColor face = Color();
    DrawBevel(canvas, rect, bevelOuter_, face, bevelWidth_);
    DrawBevel(canvas, rect, bevelInner_, face, bevelWidth_);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(face);
    canvas->FillRect(rect);

    const std::string caption = Caption();
    if (caption.empty()) return;
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetFont(Font());
    const TSize extent = canvas->TextExtent(caption);
    std::int64_t x = rect.Left;
    switch (alignment_) {
        // A caption wider than the area overhangs both sides equally: 120 pixels of text in 100
        // start 10 pixels left of rect.Left.
        case taCenter: x = rect.Left + (rect.Width() - extent.cx) / 2; break;
        case taRightJustify: x = rect.Right - std::int64_t{extent.cx}; break;
        case taLeftJustify: break;
    }
    const std::int64_t y = rect.Top + (rect.Height() - extent.cy) / 2;
    canvas->TextOut(SaturateToInt32(x), SaturateToInt32(y), caption);
}
