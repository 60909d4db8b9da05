// Root of y = f(x) by Thiele's continued-fraction interpolation of x as a
// function of y, evaluated at y = 0: at most 10 passes of 8 points each; the
// first three points of a pass are X0, X0 + 0.1 and X0 + 0.2, the others the
// latest estimate; a pass that does not reach |y| < eps hands its last
// estimate to the next as X0.
#pragma once

#include <cmath>
#include <functional>

#include "extensions/common/continued_fraction.h"
#include "extensions/common/run_error.h"

namespace numora::ext {

// Puts a trial value into the solved-for variable's slot and returns the
// user function's value there.
using RootEvaluator = std::function<double(double trial)>;

inline constexpr int kContinuedFractionPasses = 10;
inline constexpr int kContinuedFractionPoints = 8;

// x: start value in, root estimate out. z stands for a quotient whose divisor
// is zero. Returns the pass in which it stopped (1..10; 10 also when no pass
// converged). A pending run error stops it before the next pass, with the
// current estimate in x and the last pass run as result (10 before the first).
// A template over the evaluator (any callable like RootEvaluator), so that a
// search's own evaluator is called directly in the inner loop.
template <class Evaluate>
int ContinuedFractionRoot(const Evaluate& evaluate, double& x, double eps, double z) {
  double x0 = x;
  double estimate = x0;
  int last_pass = 0;
  for (int pass = 1; pass <= kContinuedFractionPasses; ++pass) {
    if (RunErrorPending()) {
      x = estimate;
      return last_pass == 0 ? kContinuedFractionPasses : last_pass;
    }
    last_pass = pass;
    double ys[kContinuedFractionPoints];
    double d[kContinuedFractionPoints];
    for (int i = 0; i < kContinuedFractionPoints; ++i) {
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
  return kContinuedFractionPasses;
}

}  // namespace numora::ext
