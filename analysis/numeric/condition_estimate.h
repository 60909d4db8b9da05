// Whether a square matrix is singular to working precision: its condition
// number, with every row scaled to a largest magnitude of 1, reaches 1 / eps.
// Scaling the rows first keeps a matrix such as diag(1e-300, 1) regular, as
// it is; what the condition then measures is how far the rows are from
// depending on one another, which no single pivot reveals.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace numora {

// True when kappa (finite) reaches 1 / eps. An infinite or undefined kappa
// (an inverse that overflowed) is left to the caller's other checks.
inline bool SingularToWorkingPrecision(long double kappa, long double eps) {
  return std::isfinite(kappa) && kappa * eps >= 1;
}

// The row-scaled condition number ||D^-1 A|| ||A^-1 D|| in the infinity norm,
// D = diag(largest magnitude of each row of A), from A and its inverse (both
// n x n, 1-based).
template <class MA, class MB>
long double RowScaledCondition(int n, const MA& a, const MB& inverse) {
  std::vector<long double> d(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      d[i] = std::max<long double>(d[i], std::fabs(static_cast<long double>(a[i][j])));
  long double scaled = 0, inverse_scaled = 0;
  for (int i = 1; i <= n; ++i) {
    long double row = 0, inv_row = 0;
    for (int j = 1; j <= n; ++j) {
      if (d[i] > 0) row += std::fabs(static_cast<long double>(a[i][j])) / d[i];
      inv_row += std::fabs(static_cast<long double>(inverse[i][j])) * d[j];
    }
    scaled = std::max(scaled, row);
    inverse_scaled = std::max(inverse_scaled, inv_row);
  }
  return scaled * inverse_scaled;
}

// Hager's estimate (with Higham's safeguard, as in LAPACK's xLACON) of the
// 1-norm of a matrix B of order n that is known only through the products
// x := B x (`times`) and x := B^T x (`times_transposed`), a few of each. A
// lower bound, in practice within a small factor of the norm.
long double EstimateOneNorm(int n, const std::function<void(std::vector<long double>&)>& times,
                            const std::function<void(std::vector<long double>&)>& times_transposed);

}  // namespace numora
