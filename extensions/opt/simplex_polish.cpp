/*
 * Runs Nelder-Mead under one fixed set of limits and returns the lowest vertex instead of the
 * centroid. PolishPoint builds its simplex around one point, while PolishGroup picks n + 1 list
 * entries and passes them to PolishSimplex, which takes over their known values. BestOf reads the
 * result in both cases.
 */
#include "extensions/opt/simplex_polish.h"

namespace numora::qnopt {

namespace {

SimplexSettings Settings(double expand, double contract) {
  SimplexSettings s;
  s.max_iterations = kPolishIterations;
  s.eps = kPolishVariance;
  s.expand = expand;
  s.contract = contract;
  return s;
}

// Starts from the simplex's own best index and lets a true value replace a NaN there. If every
// vertex is NaN, that index stays and the returned value is NaN.
PolishedPoint BestOf(const NelderMead& simplex, int32_t n) {
  // The lowest value; a value that is not a number never counts as lower.
  int32_t best = simplex.Best();
  for (int32_t i = 0; i <= n; ++i)
    if (!(simplex.Value(best) <= simplex.Value(i)) && simplex.Value(i) == simplex.Value(i)) best = i;
  PolishedPoint p;
  p.x.resize(n);
  for (int32_t j = 0; j < n; ++j) p.x[j] = simplex.Coordinate(best, j);
  p.value = simplex.Value(best);
  return p;
}

}  // namespace

PolishedPoint PolishPoint(Objective& f, const double* x, int32_t n, double expand, double contract) {
  NelderMead simplex(n);
  simplex.SetAroundStart(x, kPolishScale);
  simplex.Minimise(f, Settings(expand, contract));
  return BestOf(simplex, n);
}

PolishedPoint PolishSimplex(Objective& f, const std::vector<const double*>& vertices,
                            const std::vector<double>& values, int32_t n, double expand, double contract) {
  NelderMead simplex(n);
  for (int32_t i = 0; i <= n; ++i) {
    for (int32_t j = 0; j < n; ++j) simplex.SetCoordinate(i, j, vertices[i][j]);
    simplex.SetValue(i, values[i]);
  }
  simplex.Iterate(f, Settings(expand, contract));
  return BestOf(simplex, n);
}

PolishedPoint PolishGroup(Objective& f, const std::vector<MarkedPoint>& entries, int64_t group, int32_t n,
                          double expand, double contract) {
  std::vector<const double*> vertices;
  std::vector<double> values;
  for (int32_t i = 0; i <= n; ++i) {
    // Groups do not overlap: with n = 2, group 1 takes entries 3, 4 and 5. The list must hold at
    // least (group + 1)(n + 1) entries.
    const MarkedPoint& e = entries[static_cast<std::size_t>(group * (n + 1) + i)];
    vertices.push_back(e.x.data());
    values.push_back(e.value);
  }
  return PolishSimplex(f, vertices, values, n, expand, contract);
}

}  // namespace numora::qnopt
