// Whether a square matrix is singular to working precision: its condition
// number, with the matrix equilibrated by rows and then by columns (every row,
// then every column, scaled to a largest magnitude of 1), reaches 1 / eps.
// Equilibrating first keeps a matrix such as diag(1e-300, 1), or one whose
// columns differ in scale as [[1e10, 1e-10], [1e10, -1e-10]] does, regular, as
// it is; what the condition then measures is how far the rows are from
// depending on one another, which no single pivot reveals.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

namespace numora {

// True when kappa (finite) reaches 1 / eps. An infinite or undefined kappa
// (an inverse that overflowed) is left to the caller's other checks.
inline bool SingularToWorkingPrecision(long double kappa, long double eps) {
  return std::isfinite(kappa) && kappa * eps >= 1;
}

// The scales that equilibrate an n x n matrix (1-based): row[i] the largest
// magnitude of row i, column[j] the largest magnitude of column j once every
// row is divided by its scale (at most 1). Element (i, j) then has the
// magnitude row[i] * column[j] in the equilibrated matrix's units: a pivot
// there is judged against that product (NegligiblePivot). A zero row or
// column has scale 0.
struct Equilibration {
  std::vector<long double> row, column;
  long double At(int i, int j) const { return row[i] * column[j]; }
};

template <class MA>
Equilibration EquilibrationScales(int n, const MA& a) {
  Equilibration e{std::vector<long double>(static_cast<std::size_t>(n) + 1),
                  std::vector<long double>(static_cast<std::size_t>(n) + 1)};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      e.row[i] = std::max<long double>(e.row[i], std::fabs(static_cast<long double>(a[i][j])));
  for (int i = 1; i <= n; ++i) {
    if (e.row[i] == 0) continue;
    for (int j = 1; j <= n; ++j)
      e.column[j] = std::max(e.column[j], std::fabs(static_cast<long double>(a[i][j])) / e.row[i]);
  }
  return e;
}

// True when the equilibration found a zero row or column: the matrix is
// singular whatever its other elements.
inline bool HasZeroLine(int n, const Equilibration& e) {
  for (int i = 1; i <= n; ++i)
    if (e.row[i] == 0 || e.column[i] == 0) return true;
  return false;
}

// The equilibrated condition number ||R A C|| ||C^-1 A^-1 R^-1|| in the
// infinity norm, R = diag(1 / e.row), C = diag(1 / e.column), from A and its
// inverse (both n x n, 1-based). A zero row or column gives the largest
// finite value: singular.
template <class MA, class MB>
long double EquilibratedCondition(int n, const MA& a, const MB& inverse) {
  const Equilibration e = EquilibrationScales(n, a);
  if (HasZeroLine(n, e)) return LDBL_MAX;
  long double scaled = 0, inverse_scaled = 0;
  for (int i = 1; i <= n; ++i) {
    long double row = 0, inv_row = 0;
    for (int j = 1; j <= n; ++j) {
      row += std::fabs(static_cast<long double>(a[i][j])) / e.row[i] / e.column[j];
      inv_row += std::fabs(static_cast<long double>(inverse[i][j])) * e.column[i] * e.row[j];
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
