// Multiple linear least squares with an intercept, for the regression
// commands: y on x1..xm over n observations.
//
// Each variable is taken about its mean and scaled by a power of two to unit
// length (so the scaling itself rounds nothing), and the design [1, x1..xm]
// is reduced by Householder QR in 80-bit reals, the constant first and then,
// at every step, the variable that keeps the largest part of its length apart
// from the columns already taken (column pivoting). A variable that keeps
// less than kDependence of its length apart from the constant and the
// variables before it is a combination of them: the data cannot tell its
// coefficient, and it is named rather than fitted.
//
// The solution is then refined on its residuals, each summed exactly enough
// from the observations themselves (about twice the digits of an 80-bit
// real), until a correction no longer changes it; the statistics are summed
// from those residuals too, so every number reported follows from the one
// solution.
//
// Indices are 1-based as in the regression kernels: observation i is
// A[i][1..m] (x) and A[i][m+1] (y), i = 1..n.
#pragma once

#include <cstdint>
#include <vector>

#include "core/numeric/arrays.h"

namespace numora {

struct LinearFit {
  // b0 (the intercept), then b1..bm; 0 for a dependent variable.
  std::vector<long double> coefficients;
  // The variables (1..m, ascending) that are combinations of the constant
  // and the other variables; empty when the data determine every coefficient.
  std::vector<std::int32_t> dependent;
  // Sums over the observations of e^2, h^2, g^2 and g h, where e = y - yfit,
  // g = y - ymean and h = yfit - ymean; each snapped to 0 against its terms
  // when it is rounding noise next to them.
  long double sse = 0, ssr = 0, sst = 0, syf = 0;
};

// A variable that keeps less than this fraction of its length apart from the
// constant and the other variables is a combination of them: below the
// digits a cell holds, far above the rounding of the reduction.
inline constexpr long double kDependence = 1e-15L;

// The least-squares fit of y on x1..xm with an intercept. `fitted`, when
// given, receives the fitted values in elements 1..n (enlarged when shorter).
LinearFit PivotedLeastSquares(std::int32_t n, std::int32_t m, const arrayss& A, arraydd* fitted = nullptr);

}  // namespace numora
