// The logical-font records of the ruler's texts: the numbers (crisp, from NumFont) and the unit
// caption (antialiased, from the control's Font); vertical rulers turn both a quarter turn.
#pragma once

#include <cstdint>

#include "platform/Gdi.h"

class TFont;

LOGFONT RulerLogFont(const TFont& font, bool vertical, std::uint8_t quality);
