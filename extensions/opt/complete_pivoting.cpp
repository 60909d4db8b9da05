/*
 * Reduces the system to upper triangular form, at each step bringing the largest remaining entry
 * to the diagonal, then solves from the last row up. Row swaps carry b along; column swaps reorder
 * the unknowns, so `column` records which one each position holds. On failure m and b are left
 * partly reduced and w is untouched.
 */
#include "extensions/opt/complete_pivoting.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "extensions/common/negligible.h"

namespace numora::qnopt {

bool SolveCompletePivoting(std::vector<double>& m, std::vector<double>& b, int32_t k,
                           std::vector<double>& w) {
  const std::size_t n = static_cast<std::size_t>(k);
  std::vector<std::size_t> column(n);  // which unknown each column holds
  std::iota(column.begin(), column.end(), 0);
  auto at = [&](std::size_t r, std::size_t c) -> double& { return m[r * n + c]; };

  for (std::size_t p = 0; p < n; ++p) {
    std::size_t pr = p;
    std::size_t pc = p;
    // Starts below zero so that an all-zero remainder still yields 0 as pivot size, which the test
    // below rejects.
    double largest = -1;
    for (std::size_t r = p; r < n; ++r)
      for (std::size_t c = p; c < n; ++c)
        if (std::fabs(at(r, c)) > largest) {
          largest = std::fabs(at(r, c));
          pr = r;
          pc = c;
        }
    // Written so that a pivot that is not a number also fails.
    if (!(largest >= 0) || ext::NegligibleBesideOne(largest) || !std::isfinite(largest)) return false;
    if (pr != p) {
      for (std::size_t c = 0; c < n; ++c) std::swap(at(p, c), at(pr, c));
      std::swap(b[p], b[pr]);
    }
    if (pc != p) {
      // Swaps whole columns, including the finished rows above p, because back substitution reads
      // those rows too.
      for (std::size_t r = 0; r < n; ++r) std::swap(at(r, p), at(r, pc));
      std::swap(column[p], column[pc]);
    }
    for (std::size_t r = p + 1; r < n; ++r) {
      // The pivot is the largest entry left, so the factor's magnitude does not exceed 1 and row
      // errors are not amplified.
      const double factor = at(r, p) / at(p, p);
      if (factor == 0) continue;
      for (std::size_t c = p; c < n; ++c) at(r, c) -= factor * at(p, c);
      b[r] -= factor * b[p];
    }
  }
  w.assign(n, 0);
  for (std::size_t p = n; p-- > 0;) {
    double sum = b[p];
    for (std::size_t c = p + 1; c < n; ++c) sum -= at(p, c) * w[column[c]];
    // Stores by unknown, not position: after swapping columns 0 and 2, position 0 yields w[2].
    w[column[p]] = sum / at(p, p);
  }
  return true;
}

}  // namespace numora::qnopt
