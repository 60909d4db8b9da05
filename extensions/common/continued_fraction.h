// Thiele's continued-fraction interpolation of x as a function of y, read
// at y = 0: the two steps the root runs share. Points 0..i are (trial_k,
// ys[k]); d[k] are their inverted differences. A quotient whose divisor is
// zero (negligible beside 1) stands as z.
#pragma once

#include "extensions/common/negligible.h"

namespace numora::ext {

// The inverted difference of the new point i (trial, y) over the earlier
// points' ys[0..i-1] and d[0..i-1]: what d[i] becomes.
inline double InvertedDifference(double trial, double y, const double* ys, const double* d, int i, double z) {
  double v = trial;
  for (int k = 0; k < i; ++k) {
    const double divisor = v - d[k];
    if (NegligibleBesideOne(divisor)) return z;
    v = (y - ys[k]) / divisor;
  }
  return v;
}

// The continued fraction through points 0..i at y = 0.
inline double ContinuedFractionAtZero(const double* ys, const double* d, int i, double z) {
  double f = 0;
  for (int j = i - 1; j >= 0; --j) {
    const double t = f + d[j + 1];
    f = NegligibleBesideOne(t) ? z : -ys[j] / t;
  }
  return d[0] + f;
}

}  // namespace numora::ext
