#include "analysis/numeric/elimination_determinant.h"

#include <cmath>

#include "analysis/numeric/relative_snap.h"

namespace numora {

namespace {

// W is 1-based, n x n, and is destroyed.
long double EliminateInPlace(std::int32_t n, arrayss& W) {
  long double sign = 1;
  for (std::int32_t k = 1; k <= n; ++k) {
    if (W[k][k] == 0) {
      std::int32_t pivot = 0;
      for (std::int32_t i = k; i <= n; ++i) {
        if (W[i][k] != 0) {
          pivot = i;
          break;
        }
      }
      if (pivot == 0) return 0;
      W.SwapRows(pivot, k);
      sign = -sign;
    }
    const long double inv = 1 / W[k][k];
    for (std::int32_t i = k + 1; i <= n; ++i) {
      const long double f = W[i][k] * inv;
      for (std::int32_t j = 1; j <= n; ++j) {
        W[i][j] = SnapZeroOne(W[i][j] - W[k][j] * f, 1e-12L, 1e-12L);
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
  return EliminateInPlace(n, W);
}

long double DeterminantDouble(std::int32_t n, const arrays& A) {
  if (n <= 0) return 1;
  arrayss W = ExtendedCopy(n, A);
  return EliminateInPlace(n, W);
}

}  // namespace numora
