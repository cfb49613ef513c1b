// The arithmetic that ties a ruler's logical values to pixels. Intermediate results are held in
// extended precision (long double, the 80-bit format) and rounded to double only where noted:
// those rounding points decide on which pixel a tick lands.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ruler/RulerKind.h"

#pragma GCC visibility push(default)

// A |measureFactor| below 1e-6 is the pixel unit.
inline bool IsPixelMeasure(double measureFactor) { return std::fabs(measureFactor) < 0.000001; }

// Logical units that one pixel is worth; for the pixel unit scaleFactor itself.
double UnitsPerPixel(double measureFactor, double scaleFactor, std::int32_t pixelsPerInch);

// Pixel along the ruler at which value lies: identStart + trunc((value - startPos) / unitsPerPixel),
// or minus that offset when opposite. Saturates to the 32-bit range; a quotient that is NaN counts
// as beyond the end (INT32_MAX), so a walk over ticks stops there.
std::int32_t ValueToPixel(double value, double startPos, double unitsPerPixel, std::int32_t identStart,
                          bool opposite);

// ValueToPixel for many values of one scale: the same start, units per pixel, indent and direction,
// as in one drawing pass. The exact quotient is extended; the common case needs only a double
// product, inline. Each of its three roundings is off by at most half an ulp, so the double
// quotient lies within |q| * 2^-51 of the extended one: when it is farther than |q| * 2^-48 from a
// whole number, both lie strictly inside the same pixel. Values nearer a pixel boundary, or far
// away, or settings without a normal reciprocal take the exact path.
class TPixelMapping {
public:
    TPixelMapping(double startPos, double unitsPerPixel, std::int32_t identStart, bool opposite);

    std::int32_t operator()(double value) const {
        if (quick_) {
            const double q = (value - startPos_) * pixelsPerUnit_;
            if (std::fabs(q) < 0x1p40) {  // false for NaN and the infinities too
                // Below 2^40 the conversion truncates exactly, and costs less than trunc without
                // the processor's rounding instruction.
                const auto n = static_cast<std::int64_t>(q);
                const double fraction = std::fabs(q - static_cast<double>(n));  // exact below 2^52
                const double margin = std::fabs(q) * 0x1p-48;
                if (fraction > margin && 1.0 - fraction > margin) {
                    const std::int64_t pixel = opposite_ ? std::int64_t{identStart_} - n : std::int64_t{identStart_} + n;
                    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
                        pixel, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
                }
            }
        }
        return ExactPixel(value);
    }

private:
    [[gnu::cold]] std::int32_t ExactPixel(double value) const;

    double startPos_;
    double unitsPerPixel_;
    double pixelsPerUnit_ = 0.0;
    std::int32_t identStart_;
    bool opposite_;
    bool quick_ = false;
};

// Signed logical distance covered by a pixel distance.
double PixelsToUnits(double unitsPerPixel, std::int32_t pixels);

// For 0 < x <= 1 the smallest power of ten strictly greater than x, above 1 the smallest power of ten
// at least x; the powers are formed by repeated multiplication or division of 1.0 by 10, each rounded
// to double. 0 gives 0; negative arguments have no power of ten and give 0 as well; NaN gives NaN.
double RoundUpToPowerOfTen(double x);

// The big step of a series for a least distance of x units: powers of ten as RoundUpToPowerOfTen
// gives them; for 1-2-5 the smallest of 1, 2 and 5 times a power of ten (each formed from
// RoundUpToPowerOfTen's power, rounded to double) that is at least x. NaN gives NaN, no positive x
// gives 0, and beyond the doubles the step is infinite.
double RoundUpToStep(double x, TRulerStepSeries series);
// The step of the series that follows step: ten times it, or 1 -> 2 -> 5 -> 10.
double NextStep(double step, TRulerStepSeries series);

// The multiple of bigStep at or below startPos where a walk over the ticks starts (one big step
// lower for a negative exact multiple). Quotients beyond the 64-bit range are floored in extended
// precision instead of converted.
double FirstTickValue(double startPos, double bigStep);

// Ticks before the first pixel that can show which a walk steps through one by one, as it does
// over the ticks that show; with more it starts afresh nearer the ruler (WalkStart).
constexpr std::int64_t kSteppedTicks = std::int64_t{1} << 20;

// Where the walk over the ticks starts so that it reaches firstPixel, the first pixel whose tick or
// number can show. The walk starts at first (FirstTickValue, moved to the large tick at or above
// StartPos when counting downward) and adds the small step once a tick; its running value drifts,
// and the drift decides on which pixel a tick lands. With at most about kSteppedTicks ticks before
// firstPixel, first is kept: adding them all is cheap and every tick gets the value that addition
// gives it. Farther away (an indent up to 2^31 pixels before the ruler) the result is the large
// tick a big step or more before the value at firstPixel, so the cadence holds and the walk does
// not visit every tick on the way.
double WalkStart(double first, double startPos, double unitsPerPixel, std::int32_t identStart, bool opposite,
                 double bigStep, std::int32_t firstPixel);

// The (zero or negative) power of ten to which the numbers of a scale with this small step are rounded.
std::int32_t LabelDigits(double stepDelta);

// value rounded to 10^digits, halves to even: undoes the drift of a running sum of small steps.
double RoundLabel(double value, std::int32_t digits);

// The big step and the signed small step of a scale; Valid() is false for settings that give no
// positive, finite big step, for which no ticks are drawn.
struct TScaleSteps {
    double BigStep = 0.0;
    double StepDelta = 0.0;
    bool Valid() const;
};
TScaleSteps ComputeScaleSteps(double unitsPerPixel, std::int32_t minPixelsPerBigStep, bool opposite,
                              TRulerStepSeries series = rsPowersOfTen);
// The steps of a scale whose big step is bigStep: ten ticks to it.
TScaleSteps StepsOf(double bigStep, bool opposite);

#pragma GCC visibility pop
