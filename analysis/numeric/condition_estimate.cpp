/*
 * Estimates a matrix's 1-norm by climbing: the signs of one product, sent through the transposed
 * product, pick the unit vector to try next.
 */
#include "analysis/numeric/condition_estimate.h"

namespace numora {

long double EstimateOneNorm(int n, const std::function<void(std::vector<long double>&)>& times,
                            const std::function<void(std::vector<long double>&)>& times_transposed) {
  if (n < 1) return 0;
  const auto one_norm = [n](const std::vector<long double>& v) {
    long double s = 0;
    for (int i = 1; i <= n; ++i) s += std::fabs(v[i]);
    return s;
  };
  std::vector<long double> x(static_cast<std::size_t>(n) + 1, 1.0L / n), y, z;
  long double estimate = 0;
  int last = 0;
  for (int step = 0; step < 5; ++step) {
    y = x;
    times(y);
    const long double norm = one_norm(y);
    // No gain over the last norm ends the climb, keeping the earlier estimate.
    if (step > 0 && norm <= estimate) break;
    estimate = norm;
    z.assign(y.size(), 0);
    for (int i = 1; i <= n; ++i) z[i] = y[i] >= 0 ? 1 : -1;
    times_transposed(z);
    int j = 1;
    for (int i = 2; i <= n; ++i)
      if (std::fabs(z[i]) > std::fabs(z[j])) j = i;
    long double zx = 0;
    for (int i = 1; i <= n; ++i) zx += z[i] * x[i];
    // Stops when no column promises more, or the same one would be retried.
    if (step > 0 && (std::fabs(z[j]) <= zx || j == last)) break;
    std::fill(x.begin(), x.end(), 0);
    x[j] = 1;
    last = j;
  }
  // Higham's alternating vector catches matrices the iteration misjudges.
  for (int i = 1; i <= n; ++i)
    x[i] = (i % 2 == 1 ? 1 : -1) * (1 + (n > 1 ? static_cast<long double>(i - 1) / (n - 1) : 0));
  times(x);
  // Divides by the vector's own 1-norm, 3n/2: for n = 3 it is 1 + 1.5 + 2 = 4.5, so the identity
  // gives 1.
  return std::max(estimate, 2 * one_norm(x) / (3 * n));
}

}  // namespace numora
