// Built against the installed package: proves that the headers and libraries are complete.
#include <platform/Surface.h>
#include <platform/SysUtils.h>

#ifdef ZELK_HAS_RULER
#include <memory>

#include <platform/Forms.h>
#include <ruler/LineStep.h>
#include <ruler/RulerRange.h>
#include <ruler/RulerTrack.h>
#include <ruler/ZelkGraphicRuler.h>

namespace {

// A ruler made by a caller starts from the defaults that the library keeps to itself.
bool RulerStartsFromItsDefaults() {
    const auto form = std::make_unique<TForm>(nullptr);
    auto* ruler = new TZelkGraphicRuler(form.get());
    ruler->SetParent(form.get());
    return ruler->Kind() == rkTop && ruler->Track()->Visible() && ruler->Track()->TrackLen() == 21 &&
           !ruler->Range()->Enabled() && ruler->Steps()->LargeStep()->Length() == 7 && ruler->KindPainter() != nullptr;
}

}  // namespace
#endif

int main() {
    TSurface surface(4, 2);
    surface.SetPixel(1, 1, 0x00C8643C);
    if (surface.Pixel(1, 1) != 0x00C8643C) return 1;
#ifdef ZELK_HAS_RULER
    if (!RulerStartsFromItsDefaults()) return 2;
#endif
    return 0;
}
