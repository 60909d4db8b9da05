// Snapping of freshly computed values to exactly 0 or 1, for every routine
// that cleans its eliminations this way (the least-squares kernels, the
// equation solvers, the simplex method, the Markov chain's steady state, the
// assignment search).
//
// A value that came out of a sum or difference is rounding noise when it is
// tiny next to the terms that produced it; it then becomes exactly 0. A value
// within the tolerance of 1 becomes exactly 1. SnapRelative and SnappedSum
// test against 0 relative to the magnitude of those terms, never absolutely,
// so data of any scale (1e-8 as well as 1e8) keeps its small values;
// SnapZeroOne takes its two bounds as the caller worked them out.
#pragma once

#include <algorithm>
#include <cmath>

namespace numora {

// Whether a value just snapped to 0 is tested against 1 as well. It matters
// only for a one_within above 1, which the relative bounds of data at a large
// scale reach: kThenOne lets such a 0 become 1, kZeroStays keeps it 0.
enum class ZeroSnap { kThenOne, kZeroStays };

// The snap itself, which every routine shares: v becomes 0 when
// |v| < zero_within, then 1 when |v - 1| < one_within (two tests, in that
// order; with kZeroStays the second is left out for a v already made 0). A
// bound of 0 turns its test off.
template <ZeroSnap kOrder = ZeroSnap::kThenOne, class T>
inline T SnapZeroOne(T v, T zero_within, T one_within) {
  if (std::fabs(v) < zero_within) {
    v = 0;
    if constexpr (kOrder == ZeroSnap::kZeroStays) return v;
  }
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
