#include "analysis/numeric/elimination_determinant.h"

#include <cmath>

#include "analysis/numeric/elimination_snap.h"
#include "analysis/numeric/relative_snap.h"

namespace numora {

namespace {

// How an eliminated element is cleaned: absolutely at unit scale, or
// relative to the terms that cancelled.
enum class Snap { kUnitScale, kRelative };

// W is 1-based, n x n, and is destroyed.
long double EliminateInPlace(std::int32_t n, arrayss& W, Snap snap) {
  long double sign = 1;
  for (std::int32_t k = 1; k <= n; ++k) {
    std::int32_t pivot = k;
    for (std::int32_t i = k + 1; i <= n; ++i)
      if (std::fabs(W[i][k]) > std::fabs(W[pivot][k])) pivot = i;
    if (W[pivot][k] == 0) return 0;
    if (pivot != k) {
      W.SwapRows(pivot, k);
      sign = -sign;
    }
    const long double inv = 1 / W[k][k];
    for (std::int32_t i = k + 1; i <= n; ++i) {
      const long double f = W[i][k] * inv;
      for (std::int32_t j = 1; j <= n; ++j) {
        const long double old = W[i][j], term = W[k][j] * f;
        W[i][j] = snap == Snap::kUnitScale ? SnapZeroOne(old - term, 1e-12L, 1e-12L)
                                           : SnapCancelled(old - term, old, term, static_cast<long double>(kSnapDouble));
      }
    }
  }
  long double det = sign;
  for (std::int32_t k = 1; k <= n; ++k) det *= W[k][k];
  return det;
}

template <class Matrix>
arrayss ExtendedCopy(std::int32_t n, const Matrix& A) {
  arrayss W(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) W[i][j] = A[i][j];
  return W;
}

}  // namespace

long double DeterminantByElimination(std::int32_t n, const arrayss& A) {
  if (n <= 0) return 1;
  arrayss W = ExtendedCopy(n, A);
  return EliminateInPlace(n, W, Snap::kUnitScale);
}

long double DeterminantDouble(std::int32_t n, const arrays& A) {
  if (n <= 0) return 1;
  arrayss W = ExtendedCopy(n, A);
  // The elements come from 64-bit reals: noise is judged in their precision.
  return EliminateInPlace(n, W, Snap::kRelative);
}

}  // namespace numora
