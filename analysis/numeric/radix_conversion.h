// Conversion of a number text between radices 2 .. 10.
#pragma once

#include <cstdint>
#include <string>

namespace numora {

// The number text in from_radix written in to_radix: up to 3001 integer
// digits and 15 fraction digits; a leading "-" is kept.
std::string ConvertRadix(std::int32_t from_radix, std::int32_t to_radix, const std::string& number);

}  // namespace numora
