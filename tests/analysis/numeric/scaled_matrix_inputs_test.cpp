// The matrix routines on matrices whose rows and columns differ in scale
// (scaled_matrix_inputs.h): each regular one keeps its determinant, inverse
// and solutions within what its equilibrated condition allows, and each
// singular one is found singular.
#include "tests/analysis/numeric/scaled_matrix_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "analysis/numeric/matrix_decompositions.h"
#include "analysis/numeric/matrix_kernels.h"
#include "computewin/numeric/linear_solvers.h"

namespace numora {
namespace {

using fixtures::scaled::Cells;

long double Value(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

int Rows(const Cells& c) { return static_cast<int>(c.size()); }

// The first n columns of the cells as a 1-based matrix, each text read as
// the grid reads it into that precision.
template <class M>
M Matrix(const Cells& cells, int n) {
  M a(Rows(cells) + 2, n + 2);
  for (int i = 1; i <= Rows(cells); ++i)
    for (int j = 1; j <= n; ++j)
      a[i][j] = static_cast<std::remove_reference_t<decltype(a[0][0])>>(Value(cells[i - 1][j - 1]));
  return a;
}

// The scales that equilibrate a: each row's largest magnitude, then each
// column's largest magnitude once the rows are divided by theirs.
struct Scales {
  std::vector<long double> row, column;
};

template <class M>
Scales ScalesOf(int n, const M& a) {
  Scales s{std::vector<long double>(n + 1), std::vector<long double>(n + 1)};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) s.row[i] = std::max<long double>(s.row[i], std::fabs(a[i][j]));
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      s.column[j] = std::max<long double>(s.column[j], std::fabs(a[i][j]) / s.row[i]);
  return s;
}

// The relative error the condition allows a result computed from the cells
// read into doubles.
long double Allowed(int n, double condition) {
  return std::max(1e-14L, 8.0L * n * condition * DBL_EPSILON);
}

// Every element of the inverse within tol in the units of the equilibrated
// matrix's inverse: element (i, j) is measured against 1 / (column i's scale
// times row j's scale) of a.
template <class MA, class MI>
::testing::AssertionResult InverseNear(int n, const MA& a, const MI& got, const Cells& want, long double tol) {
  const Scales e = ScalesOf(n, a);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const long double error = std::fabs(static_cast<long double>(got[i][j]) - Value(want[i - 1][j - 1]));
      if (!(error * e.column[i] * e.row[j] <= tol))
        return ::testing::AssertionFailure() << "[" << i << "][" << j << "] is " << static_cast<double>(got[i][j])
                                             << ", expected " << want[i - 1][j - 1];
    }
  return ::testing::AssertionSuccess();
}

TEST(ScaledInputs, DeterminantAndInverses) {
  for (const auto& c : fixtures::scaled::SquareCases()) {
    SCOPED_TRACE(c.name);
    const int n = Rows(c.cells);
    const long double det = DeterminantExt(n, Matrix<arrayss>(c.cells, n));
    arrays a = Matrix<arrays>(c.cells, n);
    const arrays before = a;
    int flag = -5, flag_ext = -5;
    InvertMatrix(n, a, flag);
    arrayss e = Matrix<arrayss>(c.cells, n);
    InvertExtended(n, e, flag_ext);
    if (c.inverse.empty()) {
      EXPECT_EQ(det, 0);
      EXPECT_EQ(flag, 1);
      EXPECT_EQ(a, before);
      EXPECT_EQ(flag_ext, 1);
      continue;
    }
    const long double tol = Allowed(n, c.condition);
    EXPECT_LE(std::fabs(det - Value(c.det)), tol * std::fabs(Value(c.det))) << static_cast<double>(det);
    ASSERT_EQ(flag, 0);
    EXPECT_TRUE(InverseNear(n, before, a, c.inverse, tol));
    ASSERT_EQ(flag_ext, 0);
    EXPECT_TRUE(InverseNear(n, before, e, c.inverse, tol));
  }
}

// Complete pivoting solves every system the double precision can hold: the
// error of each unknown, in the units of its column's scale, within what the
// condition allows.
TEST(ScaledInputs, CompletePivotingSolvesScaledSystems) {
  for (const auto& c : fixtures::scaled::SystemCases()) {
    if (c.condition * DBL_EPSILON > 1e-6) continue;  // for the refinement in 80-bit
    SCOPED_TRACE(c.name);
    const int n = Rows(c.cells);
    arrays a = Matrix<arrays>(c.cells, n);
    const Scales e = ScalesOf(n, a);
    arrayd b(n + 2);
    for (int i = 1; i <= n; ++i) b[i] = static_cast<double>(Value(c.cells[i - 1][n]));
    ASSERT_EQ(FullPivotGaussSolve(n, a, b), 1);
    long double size = 0;
    for (int j = 1; j <= n; ++j) size = std::max(size, std::fabs(Value(c.solution[j - 1])) / e.column[j]);
    for (int j = 1; j <= n; ++j)
      EXPECT_LE(std::fabs(b[j] - Value(c.solution[j - 1])) / e.column[j], Allowed(n, c.condition) * size) << j;
  }
}

// Random well-conditioned 5 x 5 matrices times diag(1e8, ..., 1e-8): regular
// however their columns differ, solved, inverted and with a determinant.
TEST(ScaledInputs, ColumnsSpanning1e16AreRegular) {
  std::mt19937 gen(36);
  std::uniform_real_distribution<double> entry(-1, 1);
  constexpr int n = 5;
  int refused = 0, not_inverted = 0, zero_det = 0, inaccurate = 0;
  for (int trial = 0; trial < 300; ++trial) {
    arrays a(n + 2, n + 2);
    std::vector<long double> x(n + 1);
    for (int j = 1; j <= n; ++j) {
      const double scale = std::pow(10.0, 8 - 4 * (j - 1));
      x[j] = (1 + entry(gen)) / scale;  // of the size its column asks for
      for (int i = 1; i <= n; ++i) a[i][j] = (entry(gen) + (i == j ? 3 : 0)) * scale;
    }
    arrayd b(n + 2);
    for (int i = 1; i <= n; ++i) {
      long double s = 0;
      for (int j = 1; j <= n; ++j) s += a[i][j] * x[j];
      b[i] = static_cast<double>(s);
    }
    arrays w = a;
    if (FullPivotGaussSolve(n, w, b) != 1) {
      ++refused;
    } else {
      for (int j = 1; j <= n; ++j) inaccurate += !(std::fabs(b[j] - x[j]) <= 1e-12L * std::fabs(x[j]) * 10);
    }
    arrays inv = a;
    int flag = 0;
    InvertMatrix(n, inv, flag);
    not_inverted += flag != 0;
    arrayss e(n + 2, n + 2);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) e[i][j] = a[i][j];
    zero_det += DeterminantExt(n, e) == 0;
  }
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(inaccurate, 0);
  EXPECT_EQ(not_inverted, 0);
  EXPECT_EQ(zero_det, 0);
}

}  // namespace
}  // namespace numora
