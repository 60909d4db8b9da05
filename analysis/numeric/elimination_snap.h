// How the elimination routines tell rounding noise from data, whatever the
// scale of the data.
//
// A freshly computed element v = old - term snaps to exactly 0 (and then, tested
// again, to exactly 1) only when it lies within a few hundred units in the last
// place of the terms that cancelled: |v| < tol (|old| + |term|). So results that
// should be 0 or 1 come out clean, while a matrix of values near 1e-9 or 1e9
// keeps every digit it has.
//
// A pivot is negligible when it is below n units of the working precision
// times the magnitude its place has in the matrix equilibrated by rows and
// columns (Equilibration::At, condition_estimate.h): what is left of a row
// after it cancelled against the others. Judged so, diag(1e-300, 1) stays
// regular, and so does a matrix whose columns differ in scale, such as
// [[1e10, 1e-10], [1e10, -1e-10]]. (Whether a matrix is singular to working
// precision is decided by its equilibrated condition.)
#pragma once

#include <cfloat>
#include <cmath>

#include "analysis/numeric/relative_snap.h"

namespace numora {

// Snap tolerances relative to the cancelled terms: 128 units in the last place
// of the working precision.
inline constexpr double kSnapDouble = 128 * DBL_EPSILON;
inline constexpr long double kSnapExtended = 128 * LDBL_EPSILON;

// v = old - term, snapped to 0 and then to 1 relative to the cancelled terms.
template <class T>
inline T SnapCancelled(T v, T old, T term, T tol) {
  const T scale = tol * (std::fabs(old) + std::fabs(term));
  return SnapZeroOne(v, scale, scale);
}

// The same as a rarely taken branch, for the inner loops of extended
// eliminations: x87 has no cheap select.
template <class T>
[[gnu::noinline]] T SnapCancelledSlow(T v, T old, T term, T tol) {
  return SnapCancelled(v, old, term, tol);
}

template <class T>
inline T SnapCancelledRare(T v, T old, T term, T tol) {
  const T scale = tol * (std::fabs(old) + std::fabs(term));
  if (__builtin_expect(std::fabs(v) < scale || std::fabs(v - 1) < scale, 0))
    return SnapCancelledSlow(v, old, term, tol);
  return v;
}

// The same, where `near` is at least reach (1 + reach) for a reach at least
// twice tol (|old| + |term|) (SnapNear; the margin covers the rounding of
// the product and of the reach itself): a v within reach of 0 or of 1 has
// |v (v - 1)| <= near, so one product and one comparison leave the common
// case, and only the rare rest is snapped exactly.
template <class T>
inline T SnapWithin(T v, T old, T term, T tol, T near) {
  if (__builtin_expect(std::fabs(v * (v - 1)) <= near, 0)) return SnapCancelledSlow(v, old, term, tol);
  return v;
}

template <class T>
inline T SnapNear(T reach) {
  return reach * (1 + reach);
}

// True when the pivot p is negligible in an elimination of order n in
// precision eps, `scale` being the magnitude of the pivot's place in the
// equilibrated matrix (its original row's and column's scales multiplied). An
// exact 0 is always negligible.
template <class T>
inline bool NegligiblePivot(T p, T scale, int n, T eps) {
  return !(std::fabs(p) > static_cast<T>(n) * eps * scale);
}

}  // namespace numora
