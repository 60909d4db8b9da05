// All real roots of one equation f(x) = 0 over a range that may reach
// +-1e50: geometric grids of trial magnitudes on each side of zero, sign
// changes bracketed and bisected, continued-fraction root runs from grid
// points and from midpoints of grid intervals; the distinct roots are kept
// in a RootList.
//
// A pending run error of the engine stops the search (the roots found so far
// stay in the list).
#pragma once

#include <cstdint>
#include <functional>

#include "extensions/opt/root_list.h"

namespace numora::qnopt {

struct RootSearchSettings {
  RootAcceptance accept;      // range, capacity, tolerances
  double min0 = 1e-50;        // smallest magnitude tried next to 0
  int64_t grid_points = 200;  // points of the grid on one side (half each when the range holds 0 inside)
};

// f(x); may be any function of one real.
using RootFunction = std::function<double(double)>;

// Z, the quotient that stands for a zero divisor in the continued fraction.
inline constexpr double kRootSearchZ = 1e50;

void SearchRoots(const RootSearchSettings& settings, const RootFunction& f, RootList& roots);

}  // namespace numora::qnopt
