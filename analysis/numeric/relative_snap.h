// Snapping of freshly computed values in the least-squares kernels.
//
// A value that came out of a sum or difference is rounding noise when it is
// tiny next to the terms that produced it; it then becomes exactly 0. A value
// within the tolerance of 1 becomes exactly 1. The test against 0 is
// relative to the magnitude of those terms, never absolute, so data of any
// scale (1e-8 as well as 1e8) keeps its small values.
#pragma once

#include <algorithm>
#include <cmath>

namespace numora {

// The snap itself, which every routine shares: v becomes 0 when
// |v| < zero_within, then 1 when |v - 1| < one_within (two tests, in that
// order). A bound of 0 turns its test off.
template <class T>
inline T SnapZeroOne(T v, T zero_within, T one_within) {
  if (std::fabs(v) < zero_within) v = 0;
  if (std::fabs(v - 1) < one_within) v = 1;
  return v;
}

// v, computed from terms of magnitude up to `scale`: 0 when |v| < tol * scale,
// then 1 when |v - 1| < tol.
inline long double SnapRelative(long double v, long double scale, long double tol) {
  return SnapZeroOne(v, tol * scale, tol);
}

// s + t, snapped against the larger of the two terms.
inline long double SnappedSum(long double s, long double t, long double tol) {
  return SnapRelative(s + t, std::max(std::fabs(s), std::fabs(t)), tol);
}

}  // namespace numora
