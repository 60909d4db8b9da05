#include "extensions/common/continued_fraction_root.h"

#include <cmath>

#include "extensions/common/run_error.h"

namespace numora::ext {

namespace {

constexpr int kPasses = 10;
constexpr int kPoints = 8;

// A divisor counts as zero when adding its size to 1 leaves 1. (Doubles are
// added in double precision on this target: no wider intermediate to guard
// against.)
inline bool IsZeroDivisor(double t) { return 1.0 + std::fabs(t) == 1.0; }

// The continued fraction through points 0..i at y = 0.
inline double EstimateAtZero(const double* ys, const double* d, int i, double z) {
  double f = 0;
  for (int j = i - 1; j >= 0; --j) {
    const double t = f + d[j + 1];
    f = IsZeroDivisor(t) ? z : -ys[j] / t;
  }
  return d[0] + f;
}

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
      ys[i] = y;

      // Inverted differences.
      double v = trial;
      bool zero_divisor = false;
      for (int k = 0; k < i; ++k) {
        const double divisor = v - d[k];
        if (IsZeroDivisor(divisor)) {
          zero_divisor = true;
          break;
        }
        v = (y - ys[k]) / divisor;
      }
      d[i] = zero_divisor ? z : v;

      // The estimate of the first two points is only ever the result (the
      // next trials are fixed); from the third point on it is the next trial.
      const bool converged = std::fabs(y) < eps;
      if (i >= 2 || converged) estimate = EstimateAtZero(ys, d, i, z);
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
