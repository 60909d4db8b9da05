// Nelder-Mead refinement of single points and of simplices formed from list
// entries, as the sampling searches use it: the start simplex is the point
// and, for each variable, the point with that variable scaled by 0.9.
#pragma once

#include <cstdint>
#include <vector>

#include "extensions/opt/nelder_mead.h"
#include "extensions/opt/point_list.h"

namespace numora::qnopt {

struct PolishedPoint {
  std::vector<double> x;
  double value = 0;
};

inline constexpr double kPolishScale = 0.9;
inline constexpr int64_t kPolishIterations = 10000;
inline constexpr double kPolishVariance = 1e-100;

// The best vertex after the simplex iteration from x.
PolishedPoint PolishPoint(Objective& f, const double* x, int32_t n, double expand, double contract);

// The best vertex after the simplex iteration from n + 1 given vertices whose
// values are known (vertices: n + 1 points of n values).
PolishedPoint PolishSimplex(Objective& f, const std::vector<const double*>& vertices,
                            const std::vector<double>& values, int32_t n, double expand, double contract);

// PolishSimplex over group `group` of consecutive list entries: the n + 1
// entries from group (n + 1) on, their values as the vertex values.
PolishedPoint PolishGroup(Objective& f, const std::vector<MarkedPoint>& entries, int64_t group, int32_t n,
                          double expand, double contract);

}  // namespace numora::qnopt
