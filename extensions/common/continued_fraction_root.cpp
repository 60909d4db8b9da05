#include "extensions/common/continued_fraction_root.h"

#include <cmath>

#include "extensions/common/continued_fraction.h"
#include "extensions/common/run_error.h"

namespace numora::ext {

namespace {

constexpr int kPasses = 10;
constexpr int kPoints = 8;

}  // namespace

int ContinuedFractionRoot(const RootEvaluator& evaluate, double& x, double eps, double z) {
  double x0 = x;
  double estimate = x0;
  int last_pass = 0;
  for (int pass = 1; pass <= kPasses; ++pass) {
    if (RunErrorPending()) {
      x = estimate;
      return last_pass == 0 ? kPasses : last_pass;
    }
    last_pass = pass;
    double ys[kPoints];
    double d[kPoints];
    for (int i = 0; i < kPoints; ++i) {
      const double trial = i <= 2 ? x0 + 0.1 * i : estimate;
      const double y = evaluate(trial);
      if (std::isnan(trial)) {
        // The estimate is NaN already (a NaN start, or a pass that broke
        // down), and every difference and estimate built on a NaN point is
        // NaN again: the run goes on only for the function's values, which
        // may still fall below eps.
        if (std::fabs(y) < eps) {
          x = estimate;
          return pass;
        }
        continue;
      }
      ys[i] = y;
      d[i] = InvertedDifference(trial, y, ys, d, i, z);

      // The estimate of the first two points is only ever the result (the
      // next trials are fixed); from the third point on it is the next trial.
      const bool converged = std::fabs(y) < eps;
      if (i >= 2 || converged) estimate = ContinuedFractionAtZero(ys, d, i, z);
      if (converged) {
        x = estimate;
        return pass;
      }
    }
    x0 = estimate;
  }
  x = estimate;
  return kPasses;
}

}  // namespace numora::ext
