// The printed result list of the qnopt functions: for each result point a
// line break, then each variable as a 16-digit text padded with blanks to 26
// characters, then the function value (padded too where a function asks).
// Printing goes through the engine's output key; without it nothing appears.
#pragma once

#include <cstdint>

namespace numora::qnopt {

inline constexpr int kResultDigits = 16;
inline constexpr int kResultWidth = 26;

void PrintResultPoint(const double* x, int32_t n, double value, bool pad_value);

}  // namespace numora::qnopt
