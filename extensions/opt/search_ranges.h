// Per-variable ranges of the constrained searches, and the constraint of the
// list searches: ranges and a function that admits a point.
#pragma once

#include <cstdint>
#include <vector>

#include "extensions/opt/nelder_mead.h"

namespace numora::qnopt {

// True when every coordinate of x (n values) lies within its closed range;
// written so that a NaN coordinate lies in none.
inline bool InsideRanges(const double* x, int32_t n, const std::vector<double>& lower,
                         const std::vector<double>& upper) {
  for (int32_t j = 0; j < n; ++j)
    if (!(x[j] >= lower[j] && x[j] <= upper[j])) return false;
  return true;
}

// The bounds of a variable whose range is not given: -kFarBound .. kFarBound
// for the minimisations, wider for the systems of equations.
inline constexpr double kFarBound = 1e20;
inline constexpr double kSystemFarBound = 1e50;

// The ranges of n variables: -far .. far each, or when `range` is given the
// 2n values of optrange (lower and upper bound of each variable in turn).
// False when a range is empty: its upper bound not above its lower one, NaN
// included.
inline bool ReadRanges(const double* range, int32_t n, double far, std::vector<double>& lower,
                       std::vector<double>& upper) {
  lower.assign(n, -far);
  upper.assign(n, far);
  if (!range) return true;
  for (int32_t j = 0; j < n; ++j) {
    lower[j] = range[2 * j];
    upper[j] = range[2 * j + 1];
    if (!(upper[j] > lower[j])) return false;
  }
  return true;
}

// Ranges and a constraint function (not 0 = admissible) of a constrained
// search.
struct SearchConstraint {
  std::vector<double> lower;
  std::vector<double> upper;
  Objective* admissible = nullptr;
};

}  // namespace numora::qnopt
