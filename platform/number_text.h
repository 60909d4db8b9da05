// Text of numbers and numbers from text, the one way the whole program does it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numora {

// Raised when a text is not a number; what() is the message a command shows.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// General text: at most 15 significant digits, fixed notation for decimal
// exponents -3..15 of 0.d1d2..., otherwise "1.5E-10" style; "INF", "-INF",
// "NAN", "-NAN" (the sign bit counts: 0/0 is "-NAN" on x86); zero (also -0)
// is "0".
std::string GeneralText(long double value);

// Strict text-to-real: surrounding blanks, sign, digits, one decimal point,
// an optional exponent. Nothing else (no hex, inf, nan, thousands or locale).
// A number beyond the 80-bit range raises the conversion error, and so does
// one that is not 0 but below its smallest subnormal ("1E-5000"), which would
// read as 0: the one rule for a number too small to be held, wherever a
// number is read.
long double StrToFloat(std::string_view text);
// Whether a text of the form of a number is not 0 but too small for a 64-bit
// real: it would read as 0 there (StrToDouble refuses it).
bool IsTooSmallNumber(std::string_view text);

// The same text as a 64-bit or a 32-bit real, for work done in that
// precision. A number the type cannot hold raises the conversion error too:
// one beyond its range (it would become infinite) and one that is not 0 but
// would become 0, so a command never computes with a value the user did not
// type.
double StrToDouble(std::string_view text);
float StrToSingle(std::string_view text);

// Narrows a value read from `text` (its 80-bit value) the same way.
double NarrowToDouble(long double value, std::string_view text);
float NarrowToSingle(long double value, std::string_view text);

// Strict text-to-integer (32-bit): surrounding blanks, sign, digits.
std::int32_t StrToInt(std::string_view text);

// Message of the conversion error for a text that is not a real / an integer.
std::string InvalidFloatMessage(std::string_view text);
std::string InvalidIntegerMessage(std::string_view text);

}  // namespace numora
