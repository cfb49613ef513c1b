#include "platform/graphics/Screen.h"

#include <string>

#include "platform/core/SysUtils.h"

namespace {
// Lives until the process ends, so code that runs during static destruction may still ask.
TScreen* NewScreen() { return new TScreen; }
}  // namespace

TScreen* Screen = NewScreen();

void TScreen::SetPixelsPerInch(std::int32_t value) {
    if (value < 1) throw EInvalidOperation("Invalid pixels per inch: " + std::to_string(value));
    pixelsPerInch_ = value;
}
