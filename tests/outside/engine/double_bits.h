// How the engine's bit-level tests look at a double: its bits, to compare
// exactly, and its hexadecimal form, to show in a failure.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace enginetest {

inline uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

inline std::string Show(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

}  // namespace enginetest
