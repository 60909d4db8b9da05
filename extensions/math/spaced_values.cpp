/*
 * Computes sequences of values into buffers the caller has sized; for stepped values, SteppedCount
 * gives the count that FillStepped is to receive.
 */
#include "extensions/math/spaced_values.h"

#include <cmath>

namespace numora::math {

void FillEvenlySpaced(double a, double b, int64_t n, double* out) {
  if (n <= 0) return;
  // From 0 to 1 with n = 5 the step is 0.25. With n = 1 the only value ends up as b, not a,
  // through the last assignment.
  const long double step = n < 2 ? 0.0L : (static_cast<long double>(b) - a) / (n - 1);
  for (int64_t i = 0; i < n; ++i) out[i] = static_cast<double>(a + i * step);
  out[n - 1] = b;
}

std::optional<int64_t> SteppedCount(double a, double b, double h, int64_t cap) {
  if (h == 0) return std::nullopt;
  const double k = std::trunc((b - a) / h);
  // NaN and anything that would not fit fail here.
  if (!(k > 0) || k >= static_cast<double>(cap)) return std::nullopt;
  // k is below cap here, so the count is at most cap: 0 to 1 by 0.3 gives k = 3 and 4 values.
  return static_cast<int64_t>(k) + 1;
}

void FillStepped(double a, double b, double h, int64_t count, double* out) {
  if (count <= 0) return;
  for (int64_t i = 0; i < count; ++i) out[i] = a + static_cast<double>(i) * h;
  if (b < out[count - 1]) out[count - 1] = b;
}

}  // namespace numora::math
