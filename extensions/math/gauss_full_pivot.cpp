/*
 * Elimination turns the system into an upper triangle with an implied unit diagonal, back
 * substitution solves it, and the recorded column exchanges are then undone on the solution. A
 * return of 0 can leave both a and b partly overwritten.
 */
#include "extensions/math/gauss_full_pivot.h"

#include <cmath>
#include <utility>

#include "extensions/common/negligible.h"

namespace numora::math {

int GaussFullPivotSolve(double* a, double* b, int* pivot_column, int n) {
  if (n < 1) return 0;
  const auto at = [a, n](int i, int j) -> double& { return a[static_cast<size_t>(i) * n + j]; };

  for (int k = 0; k < n - 1; ++k) {
    int pr = k, pc = k;
    double largest = 0;
    for (int i = k; i < n; ++i)
      for (int j = k; j < n; ++j)
        if (std::fabs(at(i, j)) > largest) {
          largest = std::fabs(at(i, j));
          pr = i;
          pc = j;
        }
    if (ext::NegligibleBesideOne(largest)) return 0;

    pivot_column[k] = pc;
    // Whole columns are exchanged, finished rows included, because back substitution still reads
    // those rows.
    if (pc != k)
      for (int i = 0; i < n; ++i) std::swap(at(i, k), at(i, pc));
    if (pr != k) {
      for (int j = k; j < n; ++j) std::swap(at(k, j), at(pr, j));
      std::swap(b[k], b[pr]);
    }

    const double pivot = at(k, k);
    for (int j = k + 1; j < n; ++j) at(k, j) /= pivot;
    b[k] /= pivot;

    for (int i = k + 1; i < n; ++i) {
      // The entry at (i, k) is not cleared, since no later step reads below the diagonal.
      const long double factor = at(i, k);
      for (int j = k + 1; j < n; ++j) at(i, j) = static_cast<double>(at(i, j) - factor * at(k, j));
      b[i] = static_cast<double>(b[i] - factor * b[k]);
    }
  }
  // The last pivot has no alternatives left to search, so it is only tested here; for n = 1 this
  // is the sole pivot test.
  if (ext::NegligibleBesideOne(at(n - 1, n - 1))) return 0;

  b[n - 1] /= at(n - 1, n - 1);
  for (int i = n - 2; i >= 0; --i) {
    long double sum = 0;
    for (int j = i + 1; j < n; ++j) sum += static_cast<long double>(at(i, j)) * b[j];
    b[i] = static_cast<double>(b[i] - sum);
  }
  // Exchanges are undone last to first, because each one was made on columns already moved by the
  // earlier ones.
  for (int k = n - 2; k >= 0; --k)
    if (pivot_column[k] != k) std::swap(b[k], b[pivot_column[k]]);
  // A NaN or an infinity in the system spreads into the solution: no
  // solution is no better than a singular matrix.
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(b[i])) return 0;
  return 1;
}

}  // namespace numora::math
