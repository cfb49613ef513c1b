// The toolkit's look on the view's ruler: each value the theme sets is followed until the
// application writes it, and then left as written.
#include <cmath>

#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "ruler/LineStep.h"
#include "ruler/RulerRange.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/view/RulerView.h"

namespace {

// A value of the ruler that the theme sets: read it, write it.
struct TSlotAccess {
    std::int64_t (*Read)(const TZelkGraphicRuler&);
    void (*Write)(TZelkGraphicRuler&, std::int64_t);
};

TLineStep* Step(const TZelkGraphicRuler& r, int which) {
    TRulerSteps* steps = r.Steps();
    return which == 0 ? steps->LargeStep() : which == 1 ? steps->MiddleStep() : steps->SmallStep();
}

template <int Which>
constexpr TSlotAccess kStep{[](const TZelkGraphicRuler& r) -> std::int64_t { return Step(r, Which)->Color(); },
                            [](TZelkGraphicRuler& r, std::int64_t c) { Step(r, Which)->SetColor(TColor(c)); }};

// Colours and heights, in the order of TThemedSlot (the faces are read and written apart).
const TSlotAccess kNumbered[] = {
    {[](const TZelkGraphicRuler& r) -> std::int64_t { return r.Color(); },
     [](TZelkGraphicRuler& r, std::int64_t c) { r.SetColor(TColor(c)); }},
    {[](const TZelkGraphicRuler& r) -> std::int64_t { return r.ColorTo(); },
     [](TZelkGraphicRuler& r, std::int64_t c) { r.SetColorTo(TColor(c)); }},
    {[](const TZelkGraphicRuler& r) -> std::int64_t { return r.NumFont()->Color(); },
     [](TZelkGraphicRuler& r, std::int64_t c) { r.NumFont()->SetColor(TColor(c)); }},
    kStep<0>,
    kStep<1>,
    kStep<2>,
    {[](const TZelkGraphicRuler& r) -> std::int64_t { return r.Font()->Color(); },
     [](TZelkGraphicRuler& r, std::int64_t c) { r.Font()->SetColor(TColor(c)); }},
    {[](const TZelkGraphicRuler& r) -> std::int64_t { return r.Range()->Pen()->Color(); },
     [](TZelkGraphicRuler& r, std::int64_t c) { r.Range()->Pen()->SetColor(TColor(c)); }},
};

}  // namespace

void TRulerView::SetTheme(const TRulerTheme& theme) {
    if (themeSet_ && theme == theme_) return;
    theme_ = theme;
    themeSet_ = true;
    ApplyTheme();
}

void TRulerView::ClaimColor(TThemedColor which) { themed_[which == tcColor ? tsColor : tsColorTo].Claimed = true; }

void TRulerView::ReleaseColor(TThemedColor which) {
    TThemed& slot = themed_[which == tcColor ? tsColor : tsColorTo];
    slot.Claimed = false;
    slot.Applied = false;
    ApplyTheme();
}

void TRulerView::NoticeClaims() {
    const TZelkGraphicRuler& r = *Ruler();
    for (int s = tsColor; s <= tsRange; ++s) {
        TThemed& slot = themed_[s];
        if (slot.Applied && kNumbered[s].Read(r) != slot.Colour) slot.Claimed = true;
    }
    const auto notice = [](TThemed& slot, const std::string& face, std::int32_t height, TThemed& heightSlot) {
        if (slot.Applied && face != slot.Face) slot.Claimed = true;
        if (heightSlot.Applied && height != heightSlot.Colour) heightSlot.Claimed = true;
    };
    notice(themed_[tsNumFace], r.NumFont()->Name(), r.NumFont()->Height(), themed_[tsNumHeight]);
    notice(themed_[tsCaptionFace], r.Font()->Name(), r.Font()->Height(), themed_[tsCaptionHeight]);
}

void TRulerView::ApplyTheme() {
    if (!themeSet_) return;
    NoticeClaims();
    TZelkGraphicRuler& r = *Ruler();
    // The band is drawn inverting what lies under it: over Background it shows the pen's colour
    // turned by that background, so the pen is the wanted colour turned the same way.
    const TColor rangePen = TColor(~(theme_.Range ^ theme_.Background) & 0xFFFFFF);
    const TColor colours[] = {theme_.Background, theme_.BackgroundTo, theme_.Ink, theme_.Ink,
                              theme_.Ink,        theme_.Ink,          theme_.Caption, rangePen};
    Write([&] {
        for (int s = tsColor; s <= tsRange; ++s) {
            TThemed& slot = themed_[s];
            if (slot.Claimed) continue;
            kNumbered[s].Write(r, colours[s]);
            slot.Applied = true;
            slot.Colour = kNumbered[s].Read(r);
        }
        const auto face = [](TThemed& slot, TFont& font, const std::string& family) {
            if (slot.Claimed || family.empty()) return;
            font.SetName(family);
            slot.Applied = true;
            slot.Face = font.Name();
        };
        face(themed_[tsNumFace], *r.NumFont(), theme_.FontFamily);
        face(themed_[tsCaptionFace], *r.Font(), theme_.FontFamily);
        // Heights are character heights in device pixels, as the ruler's own are (negative).
        const auto height = [&](TThemed& slot, TFont& font) {
            if (slot.Claimed || !(theme_.TextHeight > 0)) return;
            font.SetHeight(-static_cast<std::int32_t>(std::lround(std::min(theme_.TextHeight * ratio_, 1.0e6))));
            slot.Applied = true;
            slot.Colour = font.Height();
        };
        height(themed_[tsNumHeight], *r.NumFont());
        height(themed_[tsCaptionHeight], *r.Font());
    });
}

void TRulerView::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    RulerChanged(false);
}

void TRulerView::SetMirrored(bool mirrored) {
    Write([&] { Ruler()->SetMirrored(mirrored); });
}
