/*
 * Runs the conversions between numbers and text, and the rounding helpers, over tables of cases
 * that sit mostly at the edges: exponent switches, ties, range limits and values that are not
 * numbers. Each table feeds one parameterised test, and a row's Name becomes the last part of the
 * test's name. The floating-point tests also depend on one piece of global state, the decimal
 * separator, so each of them sets it through a scope object that restores it. The integer and
 * rounding tests share nothing and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/SysUtils.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// Sets the separator for one test and puts the previous one back.
class SeparatorScope {
public:
    // The old separator is read in the initialiser list, before the body replaces it; reading it
    // afterwards would save the new one and the destructor would restore nothing.
    explicit SeparatorScope(char separator) : saved_(DecimalSeparator()) { SetDecimalSeparator(separator); }
    ~SeparatorScope() { SetDecimalSeparator(saved_); }

private:
    char saved_;
};

// Name must be unique within the table and made of letters, digits or underscores, as GoogleTest
// demands of test names.
struct FloatCase {
    const char* Name;
    double Value;
    char Separator;
    const char* Text;
};

class FloatToText : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatToText, UsesTheGeneralFormat) {
    // This has to be a named variable: a temporary would be destroyed at the end of its own line,
    // putting the old separator back before the conversion below runs.
    SeparatorScope scope(GetParam().Separator);
    EXPECT_EQ(FloatToStr(GetParam().Value), GetParam().Text);
}

constexpr double Inf = std::numeric_limits<double>::infinity();

// The expected texts carry at most fifteen significant digits, with trailing zeros dropped:
// -14.999999999999998 rounds to -15.0000000000000 and prints as -15. Plain notation reaches from
// 0.0001 up to 999999999999999; one step beyond either end, 0.00001 and 1e15, the exponent form
// takes over, written without a plus sign or padding. Negative zero loses its sign. The separator
// applies to the mantissa in both forms.
INSTANTIATE_TEST_SUITE_P(
    SysUtils, FloatToText,
    testing::Values(FloatCase{"Zero", 0.0, '.', "0"}, FloatCase{"NegativeZero", -0.0, '.', "0"},
                    FloatCase{"One", 1.0, '.', "1"}, FloatCase{"MinusOne", -1.0, '.', "-1"},
                    FloatCase{"Tenth", 0.1, '.', "0.1"}, FloatCase{"SmallestPlain", 0.0001, '.', "0.0001"},
                    FloatCase{"FirstExponent", 0.00001, '.', "1E-5"}, FloatCase{"SmallMantissa", 1.5e-7, '.', "1.5E-7"},
                    FloatCase{"LargestPlain", 999999999999999.0, '.', "999999999999999"},
                    FloatCase{"E15", 1e15, '.', "1E15"},
                    FloatCase{"FifteenDigits", 123456789012345678.0, '.', "1.23456789012346E17"},
                    FloatCase{"Third", 1.0 / 3.0, '.', "0.333333333333333"},
                    FloatCase{"TwoAndAHalf", 2.5, '.', "2.5"},
                    FloatCase{"RoundsToInteger", -14.999999999999998, '.', "-15"},
                    FloatCase{"RoundsToTenth", 0.09999999999999999, '.', "0.1"},
                    FloatCase{"Huge", 1.7976931348623157e308, '.', "1.79769313486232E308"},
                    FloatCase{"Tiny", 5e-324, '.', "4.94065645841247E-324"},
                    FloatCase{"Comma", -2.5, ',', "-2,5"}, FloatCase{"CommaInExponent", 1.5e-7, ',', "1,5E-7"},
                    FloatCase{"NaN", std::nan(""), '.', "NAN"}, FloatCase{"Infinity", Inf, '.', "INF"},
                    FloatCase{"MinusInfinity", -Inf, '.', "-INF"}),
    [](const testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.Name); });

struct IntCase {
    const char* Name;
    const char* Text;
    std::int32_t Value;
};

class TextToInt : public testing::TestWithParam<IntCase> {};

TEST_P(TextToInt, ReadsDecimalIntegers) { EXPECT_EQ(StrToInt(GetParam().Text), GetParam().Value); }

// The row with leading zeros has more digits than any 32-bit or 64-bit value, so the length of the
// text cannot serve as a test of its range.
INSTANTIATE_TEST_SUITE_P(SysUtils, TextToInt,
                         testing::Values(IntCase{"Zero", "0", 0}, IntCase{"Plain", "75", 75},
                                         IntCase{"Plus", "+12", 12}, IntCase{"Minus", "-12", -12},
                                         IntCase{"LeadingZeros", "000000000000000000042", 42},
                                         IntCase{"Max", "2147483647", INT32_MAX}, IntCase{"Min", "-2147483648", INT32_MIN}),
                         [](const testing::TestParamInfo<IntCase>& info) { return std::string(info.param.Name); });

struct NotIntCase {
    const char* Name;
    const char* Text;
};

class TextNotInt : public testing::TestWithParam<NotIntCase> {};

TEST_P(TextNotInt, RaisesWithTheText) {
    const std::string text = GetParam().Text;
    // Returning without an exception is reported by the failure after the call, and an exception
    // of another type leaves the test body, which GoogleTest also counts as a failure.
    try {
        StrToInt(text);
        ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
    }
}

// The two rows just outside the range are one step from the Max and Min rows that must parse, and
// the Beyond64Bits row would not fit even a 64-bit intermediate.
INSTANTIATE_TEST_SUITE_P(
    SysUtils, TextNotInt,
    testing::Values(NotIntCase{"Empty", ""}, NotIntCase{"Letters", "abc"}, NotIntCase{"TrailingLetter", "12x"},
                    NotIntCase{"AboveMax", "2147483648"}, NotIntCase{"BelowMin", "-2147483649"},
                    NotIntCase{"Beyond64Bits", "99999999999999999999999"}, NotIntCase{"LoneMinus", "-"},
                    NotIntCase{"LonePlus", "+"}, NotIntCase{"LeadingSpace", " 1"}, NotIntCase{"TrailingSpace", "1 "},
                    NotIntCase{"Fraction", "1.0"}, NotIntCase{"DoubleMinus", "--1"}, NotIntCase{"Hex", "0x10"}),
    [](const testing::TestParamInfo<NotIntCase>& info) { return std::string(info.param.Name); });

TEST(SysUtils, IntToStrWritesEveryInt64) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
    // The smallest value has no positive counterpart in 64 bits, so a conversion that negates
    // first and then writes digits would overflow here.
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToStr(INT64_MAX), "9223372036854775807");
}

struct RoundCase {
    const char* Name;
    long double Value;
    std::int64_t HalfEven;
    std::int64_t Truncated;
};

class Rounding : public testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, IsDefinedForEveryInput) {
    EXPECT_EQ(RoundHalfEven(GetParam().Value), GetParam().HalfEven);
    EXPECT_EQ(TruncToInt64(GetParam().Value), GetParam().Truncated);
}

constexpr long double InfL = std::numeric_limits<long double>::infinity();

// Ties go to the even neighbour, so 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2, while NaN gives 0
// and values out of range stop at the nearest limit. At -9223372036854775807.5 the two functions
// part: the even neighbour is INT64_MIN, but cutting toward zero gives INT64_MIN + 1. Rows such as
// 2.5000000000000000003 need a long double with more precision than double; otherwise the literal
// collapses to the tie 2.5 and rounds to 2, not 3.
INSTANTIATE_TEST_SUITE_P(
    SysUtils, Rounding,
    testing::Values(RoundCase{"Zero", 0.0L, 0, 0}, RoundCase{"Half", 0.5L, 0, 0}, RoundCase{"OneAndAHalf", 1.5L, 2, 1},
                    RoundCase{"TwoAndAHalf", 2.5L, 2, 2}, RoundCase{"MinusTwoAndAHalf", -2.5L, -2, -2},
                    RoundCase{"MinusHalf", -0.5L, 0, 0}, RoundCase{"MinusOneAndAHalf", -1.5L, -2, -1},
                    RoundCase{"JustBelowHalf", 0.49999999999999999994L, 0, 0},
                    RoundCase{"JustAboveHalf", 2.5000000000000000003L, 3, 2},
                    RoundCase{"Fraction", -7.7L, -8, -7}, RoundCase{"NaN", std::nanl(""), 0, 0},
                    RoundCase{"Infinity", InfL, INT64_MAX, INT64_MAX}, RoundCase{"MinusInfinity", -InfL, INT64_MIN, INT64_MIN},
                    RoundCase{"Huge", 1e30L, INT64_MAX, INT64_MAX}, RoundCase{"MinusHuge", -1e30L, INT64_MIN, INT64_MIN},
                    RoundCase{"Two63", 9223372036854775808.0L, INT64_MAX, INT64_MAX},
                    RoundCase{"MinusTwo63", -9223372036854775808.0L, INT64_MIN, INT64_MIN},
                    RoundCase{"HalfBelowTwo63", 9223372036854775807.5L, INT64_MAX, INT64_MAX},
                    RoundCase{"HalfAboveMinusTwo63", -9223372036854775807.5L, INT64_MIN, INT64_MIN + 1}),
    [](const testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.Name); });

TEST(SysUtils, SaturateToInt32) {
    EXPECT_EQ(SaturateToInt32(INT64_MAX), INT32_MAX);
    EXPECT_EQ(SaturateToInt32(INT64_MIN), INT32_MIN);
    // The braces make the addition 64-bit, giving 2147483648; in plain int it would overflow
    // before the function saw it.
    EXPECT_EQ(SaturateToInt32(INT32_MAX + std::int64_t{1}), INT32_MAX);
    EXPECT_EQ(SaturateToInt32(-123), -123);
}

}  // namespace
