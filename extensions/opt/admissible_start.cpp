/*
 * Searches a grid around the start for the lowest f among points where g is not 0. Each walk sizes
 * one interval per variable from the current e, then visits grid points in snake order. A walk
 * always runs through its steps once it has found a point, looking for a better one; only a
 * fruitless walk leads to a narrower one.
 */
#include "extensions/opt/admissible_start.h"

#include "extensions/common/run_error.h"
#include "extensions/opt/snake_grid.h"

namespace numora::qnopt {

namespace {

// Walks end when E has come down to this without finding anything.
constexpr double kSmallestExpand = 0.1;

}  // namespace

AdmissibleStart FindAdmissibleStart(const SnakeWalk& walk, const std::vector<double>& lower,
                                    const std::vector<double>& upper, const std::vector<double>& start,
                                    const PointFunction& f, const PointFunction& g) {
  const auto n = static_cast<int32_t>(start.size());
  AdmissibleStart result;
  result.point = start;
  std::vector<double> work = start;
  // Value reported if nothing admissible turns up. It is no threshold: the first admissible point
  // replaces it even when its f is higher.
  result.value = f(work.data());

  std::vector<int64_t> digits(start.size());
  std::vector<Interval> intervals(start.size());
  std::vector<double> point(start.size());
  double e = walk.expand;
  bool stopped = false;
  for (;;) {
    for (int32_t j = 0; j < n; ++j) {
      const double v = start[j] != 0 ? start[j] : walk.zero_magnitude;
      intervals[j] = RangeInterval(start[j], v, e, lower[j], upper[j]);
    }
    for (int64_t k = 0; k < walk.steps; ++k) {
      if (ext::RunErrorPending()) {
        stopped = true;
        break;
      }
      SnakeDigits(WalkStepIndex(k, walk.steps, walk.total), walk.side, n, digits.data());
      for (int32_t j = 0; j < n; ++j) point[j] = RangeGridValue(intervals[j], digits[j], walk.side);
      // f and g may alter their argument, so each gets a fresh copy and `point` stays fit to be
      // stored.
      work = point;
      if (g(work.data()) == 0) continue;
      work = point;
      const double y = f(work.data());
      if (ext::RunErrorPending()) {
        stopped = true;
        break;
      }
      if (!result.found || y < result.value) {
        result.found = true;
        result.point = point;
        result.value = y;
      }
    }
    // The test follows the walk, so with the defaults e runs 64, 32, ..., 0.125, 0.0625: 11 walks
    // at most. The loop relies on contract shrinking e.
    if (stopped || result.found || e <= kSmallestExpand) break;
    e *= walk.contract;
  }
  return result;
}

}  // namespace numora::qnopt
