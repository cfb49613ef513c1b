// Errors of the platform and the number/text conversions that the component library offers.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

// Root of every error the platform and its components raise; what() is the message.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// Raised for text that is not a number and for objects that cannot be assigned to one another.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Raised for operations that the object's state does not allow (a control made a parent of its own
// parent, a screen density below 1).
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// General number format: at most 15 significant digits, no trailing zeros, the decimal separator
// only when there is a fraction; plain notation for 0 and magnitudes from 0.0001 up to below 1e15,
// otherwise mantissa, "E" and the exponent without plus sign or leading zeros ("1E-5", "1.5E15").
// NaN is "NAN", infinities "INF" and "-INF".
std::string FloatToStr(double value);

// The separator FloatToStr writes: the user's locale's (LC_NUMERIC of the environment, read once
// without touching the global C locale), '.' when that cannot be told.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// An optional sign and decimal digits, nothing else (no blanks); other text and values outside
// the 32-bit range raise EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
std::string IntToStr(std::int64_t value);

// Rounding to integers, defined for every input: NaN gives 0, values beyond the 64-bit range
// (infinities included) give INT64_MIN or INT64_MAX.
std::int64_t RoundHalfEven(long double value);  // halves to the even neighbour
std::int64_t TruncToInt64(long double value);   // toward zero
std::int32_t SaturateToInt32(std::int64_t value);
// number * numerator / denominator, rounded half away from zero and saturated to 32 bits, as the
// platform scales pixel sizes from one density to another; -1 for a denominator of 0. Every
// operand must lie within +-2^31 (32-bit values, and their negatives).
std::int32_t MulDiv(std::int64_t number, std::int64_t numerator, std::int64_t denominator);

#pragma GCC visibility pop
