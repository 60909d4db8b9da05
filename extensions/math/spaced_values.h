// Evenly spaced and stepped values, as the constructors row, col, linspace
// (a count) and rowx, colx, linspacex (a step) fill them.
#pragma once

#include <cstdint>
#include <optional>

namespace numora::math {

// n values from a to b: a + i * step with step = (b - a) / (n - 1) in
// extended precision (0 when n is below 2); the last value is b exactly.
void FillEvenlySpaced(double a, double b, int64_t n, double* out);

// The number of values a, a + h, ... that a step h gives from a towards b:
// k + 1 with k = (b - a) / h truncated toward zero; nothing when h is 0, when
// k is 0 or below, or when the count would exceed `cap`.
std::optional<int64_t> SteppedCount(double a, double b, double h, int64_t cap);

// count values a + i * h; afterwards the last one becomes b when b is less
// than it.
void FillStepped(double a, double b, double h, int64_t count, double* out);

}  // namespace numora::math
