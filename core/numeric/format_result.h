// The one formatter of computed numbers in reports.
#pragma once

#include <cstdint>
#include <string>

namespace numora {

// Rounds v (held as a 64-bit real) to a multiple of 10^r: the quotient by the
// 64-bit factor is taken in 80-bit precision and rounded half to even, so a
// decimal "half" such as 0.125 to two decimals may round down (0.12).
double RoundTo(double v, std::int32_t r);

// Text of a computed value with at most |places| decimals when places < 0 and
// a whole number otherwise; callers pass -DecimalPlaces. Works on the general
// text: fixed notation rounds the value, scientific notation rounds the
// mantissa and keeps the exponent ("9.99996E20" -> "10E20"). Never adds
// decimals; the general text drops trailing zeros.
std::string FormatResult(std::int32_t places, long double value);

}  // namespace numora
