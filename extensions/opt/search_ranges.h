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

// Ranges and a constraint function (not 0 = admissible) of a constrained
// search.
struct SearchConstraint {
  std::vector<double> lower;
  std::vector<double> upper;
  Objective* admissible = nullptr;
};

}  // namespace numora::qnopt
