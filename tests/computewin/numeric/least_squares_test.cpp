#include "computewin/numeric/least_squares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/computewin/numeric/linear_system_fixtures.h"

namespace numora {
namespace {

using testing::Column;
using testing::FixtureSystem;
using testing::LoadFixture;
using testing::Rows80;

arrayss Coefficients(const FixtureSystem& s) {
  arrayss a(s.rows + 2, s.cols + 2);
  for (int i = 1; i <= s.rows; ++i)
    for (int j = 1; j < s.cols; ++j) a[i][j] = s.cells[i - 1][j - 1];
  return a;
}

arraydd Constants(const FixtureSystem& s) {
  arraydd b(s.rows + 2);
  for (int i = 1; i <= s.rows; ++i) b[i] = s.cells[i - 1][s.cols - 1];
  return b;
}

// Q is orthogonal, R upper triangular and Q * R gives back A.
TEST(HouseholderQR, FactorsSquareAndTallMatrices) {
  for (const char* name : {"general6", "square4", "quadfit12", "line3"}) {
    SCOPED_TRACE(name);
    const FixtureSystem s = LoadFixture(name);
    const int m = s.rows, n = s.unknowns();
    const arrayss a = Coefficients(s);
    arrayss r = a, q;
    ASSERT_EQ(HouseholderQR(m, n, r, q), 1);
    for (int i = 1; i <= m; ++i) {
      for (int j = 1; j <= n; ++j) {
        long double qr = 0;
        for (int l = 1; l <= m; ++l) qr += q[i][l] * r[l][j];
        EXPECT_NEAR(static_cast<double>(qr), static_cast<double>(a[i][j]), 1e-16) << i << "," << j;
        if (i > j) {
          EXPECT_EQ(r[i][j], 0.0L) << i << "," << j;
        }
      }
      for (int j = 1; j <= m; ++j) {
        long double qtq = 0;
        for (int l = 1; l <= m; ++l) qtq += q[l][i] * q[l][j];
        EXPECT_NEAR(static_cast<double>(qtq), i == j ? 1.0 : 0.0, 1e-17) << i << "," << j;
      }
    }
  }
}

// A zero column used to be divided by its zero largest element, giving NaN
// factors reported as success.
TEST(HouseholderQR, Refusals) {
  const struct {
    const char* what;
    arrayss a;
    int m, n;
  } cases[] = {
      {"fewer rows than columns", Rows80({{1, 2, 3}, {4, 5, 6}}), 2, 3},
      {"first column zero", Rows80({{0, 1}, {0, 2}, {0, 3}}), 3, 2},
      {"second column zero", Rows80({{1, 0}, {1, 0}, {1, 0}}), 3, 2},
      {"column negligible against 1", Rows80({{1e-20, 1}, {0, 1}, {0, 1}}), 3, 2},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    arrayss q;
    EXPECT_EQ(HouseholderQR(c.m, c.n, c.a, q), -1);
    for (std::size_t i = 0; i < c.a.rows(); ++i)
      for (std::size_t j = 0; j < c.a.cols(); ++j) EXPECT_FALSE(std::isnan(c.a[i][j]));
  }
}

TEST(LeastSquaresSolve, AgreesWithLapack) {
  for (const char* name : {"line3", "quadfit12", "square4", "general6"}) {
    SCOPED_TRACE(name);
    const FixtureSystem s = LoadFixture(name);
    const int m = s.rows, n = s.unknowns();
    arrayss a = Coefficients(s), q;
    arraydd b = Constants(s);
    ASSERT_EQ(LeastSquaresSolve(m, n, a, q, b), 1);
    for (int j = 1; j <= n; ++j) {
      const double want = s.solution[j - 1];
      EXPECT_NEAR(static_cast<double>(b[j]), want, 1e-13 * std::fabs(want)) << "X" << j;
    }
  }
}

// Columns of very different scale are still of full rank.
TEST(LeastSquaresSolve, SolvesBadlyScaledColumns) {
  arrayss a = Rows80({{1e6, 1e-12}, {2e6, 3e-12}, {1e6, -1e-12}}), q;
  arraydd b = {0, 1e6L + 1, 2e6L + 3, 1e6L - 1};
  ASSERT_EQ(LeastSquaresSolve(3, 2, a, q, b), 1);
  EXPECT_NEAR(static_cast<double>(b[1]), 1, 1e-9);
  EXPECT_NEAR(static_cast<double>(b[2] / 1e12L), 1, 1e-9);
}

// Rank-deficient systems have no unique least-squares solution; they used to
// skip the zero diagonal of R and report the typed constants as unknowns.
TEST(LeastSquaresSolve, RefusesWithoutTouchingConstants) {
  const struct {
    const char* what;
    arrayss a;
    int m, n;
    arraydd b;
  } cases[] = {
      {"equal rows, square", Rows80({{1, 1}, {1, 1}}), 2, 2, {0, 2, 3}},
      {"proportional columns, tall", Rows80({{1, 2}, {2, 4}, {3, 6}}), 3, 2, {0, 1, 2, 4}},
      {"zero column, tall", Rows80({{1, 0}, {2, 0}, {3, 0}}), 3, 2, {0, 1, 2, 4}},
      {"zero matrix, 1 x 1", Rows80({{0}}), 1, 1, {0, 5}},
      {"fewer equations than unknowns", Rows80({{1, 2, 3}}), 1, 3, {0, 6, 0, 0}},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    arrayss q;
    const arraydd before = c.b;
    EXPECT_EQ(LeastSquaresSolve(c.m, c.n, c.a, q, c.b), -1);
    EXPECT_EQ(c.b, before);
  }
}

// Tall systems apply the reflections to b instead of forming Q; the solution
// must agree with the one through the formed Q far below display precision.
TEST(LeastSquaresSolve, TallSolutionMatchesFormedQ) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> value(-10, 10);
  for (const auto& [m, n] : std::vector<std::pair<int, int>>{{3, 2}, {12, 3}, {40, 5}, {200, 4}}) {
    SCOPED_TRACE(std::to_string(m) + " x " + std::to_string(n));
    arrayss a(m + 1, n + 1);
    arraydd b(m + 1);
    for (int i = 1; i <= m; ++i) {
      for (int j = 1; j <= n; ++j) a[i][j] = value(rng);
      b[i] = value(rng);
    }
    // Through the formed Q: c = Q^T b, then R x = c.
    arrayss r = a, q;
    ASSERT_EQ(HouseholderQR(m, n, r, q), 1);
    std::vector<long double> x(n + 1);
    for (int i = n; i >= 1; --i) {
      long double c = 0;
      for (int l = 1; l <= m; ++l) c += b[l] * q[l][i];
      long double sum = 0;
      for (int j = i + 1; j <= n; ++j) sum += x[j] * r[i][j];
      x[i] = (c - sum) / r[i][i];
    }
    arrayss untouched;
    ASSERT_EQ(LeastSquaresSolve(m, n, a, untouched, b), 1);
    EXPECT_TRUE(untouched.empty());
    for (int j = 1; j <= n; ++j)
      EXPECT_NEAR(static_cast<double>(b[j]), static_cast<double>(x[j]), 1e-17 * std::fabs(x[j]) + 1e-18);
  }
}

}  // namespace
}  // namespace numora
