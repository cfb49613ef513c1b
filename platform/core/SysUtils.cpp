#include "platform/core/SysUtils.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace {

char LocaleDecimalSeparator() {
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    // A separator of more than one byte cannot be written as one char: keep the point.
    const char separator = radix != nullptr && radix[0] != '\0' && radix[1] == '\0' ? radix[0] : '.';
    freelocale(locale);
    return separator;
}

char& Separator() {
    static char separator = LocaleDecimalSeparator();
    return separator;
}

// Both bounds are powers of two, exactly representable in long double.
constexpr long double Int64Limit = 9223372036854775808.0L;  // 2^63

// Infinities land here too and saturate like any other value beyond the range.
std::int64_t SaturatedInteger(long double integral) {
    if (integral >= Int64Limit) return std::numeric_limits<std::int64_t>::max();
    if (integral < -Int64Limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(integral);
}

}  // namespace

std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";  // also for -0

    // Whole numbers of up to fifteen digits print as they are in the general format, and they are
    // what a scale writes all the time: the generic conversion costs many times as much.
    if (std::fabs(value) < 1e15 && std::trunc(value) == value) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value));
        if (error == std::errc{}) return std::string(digits, end);
    }

    // Locale-independent "%.15g": the same thresholds for switching to the exponent form.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (error != std::errc{}) return "0";
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));

    const std::size_t e = text.find('e');
    std::string result(text.substr(0, e));
    if (e != std::string_view::npos) {
        std::string_view exponent = text.substr(e + 1);
        std::string sign;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            if (exponent[0] == '-') sign = "-";
            exponent.remove_prefix(1);
        }
        while (exponent.size() > 1 && exponent[0] == '0') exponent.remove_prefix(1);
        result += 'E';
        result += sign;
        result += exponent;
    }
    std::replace(result.begin(), result.end(), '.', DecimalSeparator());
    return result;
}

char DecimalSeparator() { return Separator(); }

void SetDecimalSeparator(char separator) { Separator() = separator; }

std::int32_t StrToInt(std::string_view text) {
    const auto fail = [text]() {
        std::string message(1, '\'');
        message.append(text).append("' is not a valid integer value");
        return EConvertError(std::move(message));
    };
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw fail();
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc{} || end != digits.data() + digits.size()) throw fail();
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (magnitude > limit) throw fail();
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::int64_t RoundHalfEven(long double value) {
    if (std::isnan(value)) return 0;
    const long double whole = std::trunc(value);
    // Exact (Sterbenz): value and its integral part lie within a factor of two of each other.
    const long double fraction = value - whole;
    long double rounded = std::round(value);  // halves away from zero...
    if (std::fabs(fraction) == 0.5L && std::fmod(whole, 2.0L) == 0) rounded = whole;  // ...unless that is odd
    return SaturatedInteger(rounded);
}

std::int64_t TruncToInt64(long double value) {
    if (std::isnan(value)) return 0;
    return SaturatedInteger(std::trunc(value));
}

std::int32_t SaturateToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

std::int32_t MulDiv(std::int64_t number, std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) return -1;
    // Both factors lie within 2^31, so the product and the magnitudes fit 64 bits.
    const std::int64_t product = number * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t top = product < 0 ? -product : product;
    const std::int64_t bottom = denominator < 0 ? -denominator : denominator;
    const std::int64_t quotient = (top + bottom / 2) / bottom;
    return SaturateToInt32(negative ? -quotient : quotient);
}
