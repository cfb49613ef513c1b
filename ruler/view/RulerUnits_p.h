// What the two Qt front ends agree on about units and about the values a ruler can draw with: the
// caption that names each unit, and the writes that would leave the ruler no scale (the front ends
// refuse them; the ruler itself takes whatever it is given, as stored forms expect).
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "ruler/RulerKind.h"

// The caption a unit shows; empty for rmCustom, whose name only the application knows.
constexpr std::string_view UnitSymbol(TRulerMeasure measure) {
    switch (measure) {
        case rmMm: return "mm";
        case rmCm: return "cm";
        case rmDm: return "dm";
        case rmM: return "m";
        case rmInch: return "in";
        case rmPixel: return "px";
        default: return {};
    }
}

// A scale needs a start it can count from, a zoom and a unit of some finite positive size, and a
// big step at least a pixel long; anything else leaves nothing to number.
inline bool DrawableStartPos(double value) { return std::isfinite(value); }
inline bool DrawableScaleFactor(double value) { return std::isfinite(value) && value > 0; }
inline bool DrawableMeasureFactor(double value) { return std::isfinite(value) && value > 0; }
constexpr bool DrawableMinPixelsPerBigStep(std::int32_t value) { return value >= 1; }
