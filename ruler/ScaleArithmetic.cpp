#include "ruler/ScaleArithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SysUtils.h"

namespace {

using Extended = long double;

// IEEE division without relying on a division by zero being defined.
Extended Quotient(Extended n, Extended d) {
    if (d != 0) return n / d;
    if (std::isnan(n) || n == 0) return std::numeric_limits<Extended>::quiet_NaN();
    const bool negative = std::signbit(n) != std::signbit(d);
    return negative ? -std::numeric_limits<Extended>::infinity() : std::numeric_limits<Extended>::infinity();
}

constexpr Extended kInt64Limit = 9223372036854775808.0L;  // 2^63

std::int64_t TruncSaturated(Extended q) {
    if (q >= kInt64Limit) return std::numeric_limits<std::int64_t>::max();
    if (q <= -kInt64Limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(q);  // truncates toward zero; q is finite and in range here
}

}  // namespace

double UnitsPerPixel(double measureFactor, double scaleFactor, std::int32_t pixelsPerInch) {
    if (IsPixelMeasure(measureFactor)) return scaleFactor;
    const Extended r = Quotient(static_cast<Extended>(pixelsPerInch), measureFactor);
    const Extended u = Quotient(scaleFactor, r);
    return static_cast<double>(u);
}

TPixelMapping::TPixelMapping(double startPos, double unitsPerPixel, std::int32_t identStart, bool opposite)
    : startPos_(startPos), unitsPerPixel_(unitsPerPixel), identStart_(identStart), opposite_(opposite) {
    // A reciprocal that is not a normal number carries too few bits for the bound of the quick path.
    if (unitsPerPixel != 0 && std::isfinite(unitsPerPixel)) {
        pixelsPerUnit_ = 1.0 / unitsPerPixel;
        quick_ = std::isnormal(pixelsPerUnit_);
    }
}

std::int32_t TPixelMapping::ExactPixel(double value) const {
    const Extended d = static_cast<Extended>(value) - startPos_;
    const Extended q = Quotient(d, unitsPerPixel_);
    if (std::isnan(q)) return std::numeric_limits<std::int32_t>::max();
    // Any offset beyond 2^40 pixels saturates the sum anyway; clamping first keeps the sum in range.
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    const std::int64_t n = std::clamp(TruncSaturated(q), -kFar, kFar);
    return SaturateToInt32(opposite_ ? std::int64_t{identStart_} - n : std::int64_t{identStart_} + n);
}

std::int32_t ValueToPixel(double value, double startPos, double unitsPerPixel, std::int32_t identStart,
                          bool opposite) {
    return TPixelMapping(startPos, unitsPerPixel, identStart, opposite)(value);
}

double PixelsToUnits(double unitsPerPixel, std::int32_t pixels) {
    return static_cast<double>(static_cast<Extended>(unitsPerPixel) * pixels);
}

double RoundUpToPowerOfTen(double x) {
    if (std::isnan(x)) return x;
    if (x < 0) return 0.0;
    double p = 1.0;
    if (x <= 1) {
        // Ends: p shrinks to x or below, at worst through the subnormals to 0.
        while (p > x) p = p / 10;
        return p * 10;
    }
    // Ends: p grows past x, at worst to infinity.
    while (p < x) p = p * 10;
    return p;
}

double RoundUpToStep(double x, TRulerStepSeries series) {
    const double power = RoundUpToPowerOfTen(x);
    if (series != rsOneTwoFive || !(power > 0) || std::isinf(power)) return power;
    // The power may lie a decade above x (for x at most 1 it is strictly greater): the decade
    // below has 1, 2 and 5 to offer first.
    const double base = power / 10;
    for (const double multiple : {1.0, 2.0, 5.0}) {
        const double step = multiple * base;
        if (step >= x) return step;
    }
    return power;
}

double NextStep(double step, TRulerStepSeries series) {
    if (std::isnan(step) || std::isinf(step)) return step;
    return RoundUpToStep(std::nextafter(step, std::numeric_limits<double>::infinity()), series);
}

double FirstTickValue(double startPos, double bigStep) {
    const Extended m = startPos >= 0 ? 0.0L : static_cast<Extended>(bigStep);
    const Extended q = Quotient(startPos, bigStep);
    Extended k;
    if (std::isnan(q) || std::isinf(q) || q >= kInt64Limit || q <= -kInt64Limit) {
        k = std::isfinite(q) ? std::floor(q) : q;
    } else {
        k = static_cast<Extended>(static_cast<std::int64_t>(q));
    }
    return static_cast<double>(k * bigStep - m);
}

double WalkStart(double first, double startPos, double unitsPerPixel, std::int32_t identStart, bool opposite,
                 double bigStep, std::int32_t firstPixel) {
    const Extended distance = static_cast<Extended>(unitsPerPixel) * (std::int64_t{firstPixel} - identStart);
    const Extended target = opposite ? startPos - distance : startPos + distance;
    // Ticks from first up to the value at firstPixel; false for NaN, so such settings keep first.
    const Extended ticks = (opposite ? first - target : target - first) / (static_cast<Extended>(bigStep) / 10);
    if (!(ticks > kSteppedTicks)) return first;
    const Extended big = bigStep;
    const Extended candidate = opposite ? std::ceil(target / big) * big + big : std::floor(target / big) * big - big;
    if (!std::isfinite(candidate)) return first;
    const bool ahead = opposite ? candidate < first : candidate > first;
    return ahead ? static_cast<double>(candidate) : first;
}

std::int32_t LabelDigits(double stepDelta) {
    double a = std::fabs(static_cast<double>(static_cast<Extended>(stepDelta) * 10));
    std::int32_t d = 0;
    if (!(a > 0)) return 0;  // 0 or NaN: no digits to find, and the loop would never end on 0
    while (a < 1) {
        --d;
        a = a * 10;
    }
    return d;
}

namespace {

// 10^digits rounded to double for the digits labels usually have, 0 down to -27: from 1.0L / 10^k
// with 10^k formed by multiplication, exact in extended precision up to 10^27. Every number of a
// pass is rounded with the same factor, so it is looked up, not raised to a power each time.
class TLabelFactors {
public:
    static constexpr std::int32_t kCount = 28;
    TLabelFactors() {
        Extended power = 1.0L;
        for (std::int32_t k = 0; k < kCount; ++k, power *= 10) factors_[k] = static_cast<double>(1.0L / power);
    }
    double Of(std::int32_t digits) const {
        if (digits <= 0 && digits > -kCount) return factors_[-digits];
        const Extended power = std::pow(10.0L, static_cast<Extended>(-static_cast<std::int64_t>(digits)));
        return static_cast<double>(1.0L / power);
    }

private:
    double factors_[kCount] = {};
};

}  // namespace

double RoundLabel(double value, std::int32_t digits) {
    // Whole numbers, what a scale with a big step of 1 or more writes: dividing and multiplying by
    // 1 change nothing, and the whole number nearest a double is a double, so rounding the double
    // gives the same without the extended-precision steps.
    if (digits == 0) return std::rint(value);
    static const TLabelFactors factors;
    const Extended f = factors.Of(digits);
    if (!(f > 0) || std::isinf(f)) return value;  // digits beyond what a double can hold
    // rint rounds with the current mode, which this program leaves at the default: to nearest,
    // halves to even (nearbyint would too, but saves and restores the exception flags each time).
    // Above 2^63 every long double is already whole, so no conversion to a 64-bit integer is needed.
    const Extended q = std::rint(static_cast<Extended>(value) / f);
    return static_cast<double>(q * f);
}

bool TScaleSteps::Valid() const {
    return std::isfinite(BigStep) && BigStep > 0 && std::isfinite(StepDelta) && StepDelta != 0;
}

TScaleSteps ComputeScaleSteps(double unitsPerPixel, std::int32_t minPixelsPerBigStep, bool opposite,
                              TRulerStepSeries series) {
    return StepsOf(RoundUpToStep(PixelsToUnits(unitsPerPixel, minPixelsPerBigStep), series), opposite);
}

TScaleSteps StepsOf(double bigStep, bool opposite) {
    TScaleSteps steps;
    steps.BigStep = bigStep;
    steps.StepDelta = static_cast<double>(static_cast<Extended>(steps.BigStep) / 10);
    if (opposite) steps.StepDelta = -steps.StepDelta;
    return steps;
}
