// The eigenvalue routines on answers that span many orders of magnitude
// (eigen_hard_inputs.h): symmetric matrices whose small eigenvalues the
// entries determine to high relative accuracy, and companion matrices of
// polynomials. The routines run with the tolerance the commands pass, the
// extended precision's epsilon.
#include "tests/analysis/numeric/eigen_hard_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <string>
#include <vector>

#include "analysis/numeric/eigen_routines.h"

namespace numora {
namespace {

using fixtures::eigen_hard::Cells;

// The reference numbers are kept as text and parsed straight to long double, so they are never
// rounded to double on the way. Text that is not a number would silently become 0.
long double Value(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// Shifts the 0-based cells to the 1-based indices the routines use: cells[0][0] lands in a[1][1],
// and row and column 0 stay unused.
arrayss Matrix(const Cells& cells) {
  const int n = static_cast<int>(cells.size());
  arrayss a(n + 3, n + 3);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a[i][j] = Value(cells[i - 1][j - 1]);
  return a;
}

TEST(EigenHardInputs, SymmetricEigenvaluesToHighRelativeAccuracy) {
  for (const auto& c : fixtures::eigen_hard::SymmetricCases()) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.cells.size());
    arrayss a = Matrix(c.cells), v(n + 3, n + 3);
    ASSERT_TRUE(JacobiEigen(n, a, v, LDBL_EPSILON, 100000000));
    // Sorting column numbers instead of the eigenvalues keeps each value tied to its eigenvector
    // in v: a diagonal of 5, 1, 3 gives the order 2, 3, 1.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 1);
    std::sort(order.begin(), order.end(), [&](int x, int y) { return a[x][x] < a[y][y]; });
    for (int i = 0; i < n; ++i) {
      const int j = order[i];
      const long double tol = c.tols[i];
      const long double want = Value(c.values[i]);
      // The bound shrinks with the eigenvalue, so a tiny one must be as accurate in its digits as
      // a large one; a wanted 0 must be met exactly.
      EXPECT_LE(std::fabs(a[j][j] - want), tol * std::fabs(want)) << i << ": " << static_cast<double>(a[j][j]);
      // The eigenvector, its sign chosen as the reference's.
      long double big = 0;
      // Finds the component of largest magnitude, with its sign; multiplying by that sign makes it
      // positive, which the reference vectors must match.
      for (int k = 1; k <= n; ++k)
        if (std::fabs(v[k][j]) > std::fabs(big)) big = v[k][j];
      for (int k = 1; k <= n; ++k)
        EXPECT_LE(std::fabs(std::copysign(1.0L, big) * v[k][j] - Value(c.vectors[i][k - 1])), tol) << i << "," << k;
    }
  }
}

TEST(EigenHardInputs, CompanionMatrixRoots) {
  for (const auto& c : fixtures::eigen_hard::CompanionCases()) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.cells.size());
    arrayss a = Matrix(c.cells);
    arraydd re(n + 3), im(n + 3);
    ReduceToHessenberg(n, a);
    ASSERT_EQ(HessenbergEigenQR(n, a, re, im, LDBL_EPSILON), 1);
    std::vector<std::pair<long double, long double>> got;
    for (int i = 1; i <= n; ++i) got.push_back({re[i], im[i]});
    // Real parts within 1e-9 count as equal, so rounding cannot swap a conjugate pair: 1-2i comes
    // before 1+2i.
    std::sort(got.begin(), got.end(), [](auto x, auto y) {
      if (std::fabs(x.first - y.first) > 1e-9L) return x.first < y.first;
      return x.second < y.second;
    });
    for (int i = 0; i < n; ++i) {
      const long double wr = Value(c.re[i]), wi = Value(c.im[i]);
      // The error is the distance in the complex plane relative to the root's modulus, not checked
      // separately for each part.
      EXPECT_LE(std::hypot(got[i].first - wr, got[i].second - wi), c.tol * std::hypot(wr, wi))
          << i << ": " << static_cast<double>(got[i].first) << " " << static_cast<double>(got[i].second);
    }
  }
}

}  // namespace
}  // namespace numora
