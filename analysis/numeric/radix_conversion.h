// Conversion of a number text between radices 2 .. 10.
#pragma once

#include <cstdint>
#include <string>

namespace numora {

// The most characters a number to convert may have: what the number field
// holds. The conversion's work grows with the square of the length.
inline constexpr std::size_t kMaxRadixNumberLength = 32767;

// The number text in from_radix written in to_radix: every integer digit,
// exactly, and up to 15 fraction digits of the first 13 typed; a leading "-"
// is kept. A text that is not an optional "-", digits below from_radix and at
// most one point with a digit somewhere raises the conversion error.
std::string ConvertRadix(std::int32_t from_radix, std::int32_t to_radix, const std::string& number);

}  // namespace numora
