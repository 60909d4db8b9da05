// The matrix routines on hard inputs (matrix_hard_inputs.h): Hilbert
// matrices, matrices scaled by 1e9 and 1e-9, data near 1e-8, 1e-300 and
// 1e300, rank-deficient matrices, permutations. Each answer is right within
// what the condition allows, or the routine reports the matrix singular.
#include "tests/analysis/numeric/matrix_hard_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/numeric/eigen_routines.h"
#include "analysis/numeric/matrix_decompositions.h"
#include "analysis/numeric/matrix_kernels.h"
#include "analysis/numeric/two_range_kernels.h"
#include "computewin/numeric/linear_solvers.h"

namespace numora {
namespace {

using fixtures::hard::Cells;

// The text goes straight to long double, so references keep digits and exponents that a double
// would lose, such as 1e-310. Text that does not start with a number gives 0.
long double Value(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

int Rows(const Cells& c) { return static_cast<int>(c.size()); }
// The width comes from the first row, so the cells must form a full rectangle; an empty table
// gives 0 instead of reading c[0].
int Cols(const Cells& c) { return c.empty() ? 0 : static_cast<int>(c[0].size()); }

// The cells as a 1-based matrix with two spare rows and columns, each text
// read as the grid reads it into that precision.
template <class M>
M Matrix(const Cells& cells) {
  // Rows and columns are used from 1, so 2 x 3 cells give a 4 x 5 matrix with index 0 and one
  // index past the block to spare.
  M a(Rows(cells) + 2, Cols(cells) + 2);
  for (int i = 1; i <= Rows(cells); ++i)
    for (int j = 1; j <= Cols(cells); ++j)
      a[i][j] = static_cast<std::remove_reference_t<decltype(a[0][0])>>(Value(cells[i - 1][j - 1]));
  return a;
}

// An empty or all-zero table gives 0, and Near's bound then shrinks to 0 as well, so only exact
// zeros pass.
long double LargestReference(const Cells& ref) {
  long double big = 0;
  for (const auto& row : ref)
    for (const std::string& t : row) big = std::max(big, std::fabs(Value(t)));
  return big;
}

// Every element of the block within tol times the reference's largest
// magnitude; a reference of exactly 0 must come out exactly 0 when `zeros`.
template <class M>
::testing::AssertionResult Near(const M& a, const Cells& ref, long double tol, bool zeros = false) {
  // The error is absolute, measured against the largest element: with a largest reference of 1e9
  // and tol 1e-15, each element may be off by 1e-6, however small it is itself.
  const long double scale = LargestReference(ref);
  for (int i = 1; i <= Rows(ref); ++i)
    for (int j = 1; j <= Cols(ref); ++j) {
      const long double want = Value(ref[i - 1][j - 1]);
      const long double got = a[i][j];
      // && binds tighter than ?:, so the exact test applies only when `zeros` is set and the
      // reference is 0. Both comparisons are false for a NaN, which therefore counts as a
      // mismatch.
      const bool ok = zeros && want == 0 ? got == 0 : std::fabs(got - want) <= tol * scale;
      if (!ok)
        return ::testing::AssertionFailure() << "[" << i << "][" << j << "] is " << static_cast<double>(got)
                                             << ", expected " << static_cast<double>(want);
    }
  return ::testing::AssertionSuccess();
}

TEST(HardInputs, Determinant) {
  for (const auto& c : fixtures::hard::SquareCases()) {
    SCOPED_TRACE(c.name);
    const long double det = DeterminantExt(Rows(c.cells), Matrix<arrayss>(c.cells));
    const long double want = Value(c.det);
    // With a reference of 0 the relative bound would be 0 too, so exact equality is asked for
    // directly. Otherwise the bound follows the determinant itself, which keeps it meaningful for
    // values far from 1.
    if (want == 0)
      EXPECT_EQ(det, 0);
    else
      EXPECT_LE(std::fabs(det - want), c.det_tol * std::fabs(want)) << static_cast<double>(det);
  }
}

// An empty reference inverse marks a singular case. Then both routines must raise their flag, but
// only the double one must leave its input as it was: InvertExtended overwrites a singular matrix
// with a partial result.
TEST(HardInputs, InverseInDoubleAndExtended) {
  for (const auto& c : fixtures::hard::SquareCases()) {
    SCOPED_TRACE(c.name);
    const int n = Rows(c.cells);
    arrays a = Matrix<arrays>(c.cells);
    const arrays before = a;
    // -5 is neither of the two outcomes 0 and 1, so a routine that forgot to write its flag would
    // fail here.
    int flag = -5;
    InvertMatrix(n, a, flag);
    arrayss e = Matrix<arrayss>(c.cells);
    int flag_ext = -5;
    InvertExtended(n, e, flag_ext);
    if (c.inverse.empty()) {
      EXPECT_EQ(flag, 1);
      EXPECT_EQ(a, before);
      EXPECT_EQ(flag_ext, 1);
      continue;
    }
    ASSERT_EQ(flag, 0);
    // The last argument demands exact zeros where the reference has them, so rounding residue in a
    // sparse inverse, such as that of a permutation, is an error at whatever size.
    EXPECT_TRUE(Near(a, c.inverse, c.inverse_tol, true));
    ASSERT_EQ(flag_ext, 0);
    EXPECT_TRUE(Near(e, c.inverse, c.inverse_tol, true));
  }
}

TEST(HardInputs, Rank) {
  for (const auto& c : fixtures::hard::RankCases()) {
    SCOPED_TRACE(c.name);
    // MatrixRank reduces its argument in place, hence the named working copy.
    arrays a = Matrix<arrays>(c.cells);
    EXPECT_EQ(MatrixRank(Rows(c.cells), Cols(c.cells), a), c.rank);
  }
}

TEST(HardInputs, ProductsInDoubleAndExtended) {
  for (const auto& c : fixtures::hard::ProductCases()) {
    SCOPED_TRACE(c.name);
    const int m = Rows(c.a), k = Cols(c.a), n = Cols(c.b);
    arrays cd(m + 2, n + 2);
    // The bound of 4e-16 is less than two units of double epsilon (2.2e-16), taken against the
    // largest element of the product; the extended product below has to be several hundred times
    // closer.
    MultiplyDouble(m, k, n, Matrix<arrays>(c.a), Matrix<arrays>(c.b), cd);
    EXPECT_TRUE(Near(cd, c.product, 4e-16L, true));
    arrayss ce(m + 2, n + 2);
    MultiplyExt(m, k, n, Matrix<arrayss>(c.a), Matrix<arrayss>(c.b), ce);
    EXPECT_TRUE(Near(ce, c.product, 1e-18L, true));
  }
}

TEST(HardInputs, PseudoInverse) {
  for (const auto& c : fixtures::hard::PinvCases()) {
    SCOPED_TRACE(c.name);
    const int m = Rows(c.cells), n = Cols(c.cells), q = std::min(m, n);
    // u gets only min(m, n) columns plus the spares, and v at most m + 1 rows plus the spares. A 3
    // x 5 matrix thus has a 5 x 5 u and a 6 x 7 v, a 5 x 3 matrix a 7 x 5 u and a 5 x 5 v.
    arrayss a = Matrix<arrayss>(c.cells), ap(n + 2, m + 2), u(m + 2, q + 2), v(std::min(n, m + 1) + 2, n + 2);
    ASSERT_EQ(PseudoInverseSvd(m, n, a, ap, u, v, 1e-18L), 1);
    // The rank is read from what the decomposition left in a, so this call must follow
    // PseudoInverseSvd and cannot use the original matrix.
    EXPECT_EQ(PseudoInverseRank(m, n, a), c.rank);
    EXPECT_TRUE(Near(ap, c.pinv, c.tol));
  }
}

// The order of the texts is kept. The eigenvalue tests compare by position after sorting their
// results, so the reference lists must already be in that sorted order.
std::vector<long double> Values(const std::vector<std::string>& texts) {
  std::vector<long double> v;
  for (const std::string& t : texts) v.push_back(Value(t));
  return v;
}

long double LargestCell(const Cells& cells) { return LargestReference(cells); }

TEST(HardInputs, SymmetricEigenvalues) {
  for (const auto& c : fixtures::hard::SymmetricCases()) {
    SCOPED_TRACE(c.name);
    const int n = Rows(c.cells);
    arrayss a = Matrix<arrayss>(c.cells), v(n + 2, n + 2);
    ASSERT_TRUE(JacobiEigen(n, a, v, 1e-9L, 100000000));
    std::vector<long double> got;
    // The eigenvalues are on the diagonal of a after the call, in no order the test relies on;
    // sorting lines them up with the references.
    for (int i = 1; i <= n; ++i) got.push_back(a[i][i]);
    std::sort(got.begin(), got.end());
    const std::vector<long double> want = Values(c.values);
    const long double scale = LargestCell(c.cells);
    for (int i = 0; i < n; ++i) EXPECT_LE(std::fabs(got[i] - want[i]), 1e-13L * scale) << i;
  }
}

TEST(HardInputs, GeneralEigenvalues) {
  for (const auto& c : fixtures::hard::GeneralCases()) {
    SCOPED_TRACE(c.name);
    const int n = Rows(c.cells);
    arrayss a = Matrix<arrayss>(c.cells);
    arraydd re(n + 2), im(n + 2);
    // The QR iteration expects Hessenberg form, so the reduction has to run first, on the same
    // matrix.
    ReduceToHessenberg(n, a);
    ASSERT_EQ(HessenbergEigenQR(n, a, re, im, 1e-9L), 1);
    std::vector<std::pair<long double, long double>> got;
    for (int i = 1; i <= n; ++i) got.push_back({re[i], im[i]});
    // Real parts that agree to about 1e-9 count as equal and the imaginary part decides. A pair 1
    // - 2i, 1 + 2i whose real parts differ in the last bits still sorts with -2 first; a plain
    // comparison could swap the two and fail the test.
    std::sort(got.begin(), got.end(), [](auto x, auto y) {
      if (std::fabs(x.first - y.first) > 1e-9L * (std::fabs(x.first) + std::fabs(y.first)) + 1e-300L)
        return x.first < y.first;
      return x.second < y.second;
    });
    const std::vector<long double> want_re = Values(c.re), want_im = Values(c.im);
    const long double scale = LargestCell(c.cells);
    for (int i = 0; i < n; ++i) {
      // This bound is wider than the symmetric one: a repeated eigenvalue of a nonsymmetric matrix
      // can shift by about the square root of the rounding error.
      EXPECT_LE(std::fabs(got[i].first - want_re[i]), 1e-8L * scale) << i;
      EXPECT_LE(std::fabs(got[i].second - want_im[i]), 1e-8L * scale) << i;
    }
  }
}

// Exactly singular matrices as typed (rank n - 1, n = 2..14): no inverse, a
// determinant of 0, rank n - 1, and complete pivoting refuses them.
TEST(HardInputs, SingularMatricesAreFoundSingular) {
  // Failures are counted over the whole set and checked once at the end, so one run shows how many
  // matrices each routine got wrong.
  int inverted = 0, inverted_ext = 0, nonzero_det = 0, wrong_rank = 0, accepted = 0;
  for (const Cells& cells : fixtures::hard::SingularSystems()) {
    const int n = Rows(cells);
    int flag = 0;
    // The routines work in place, so each starts from a freshly read matrix.
    arrays a = Matrix<arrays>(cells);
    InvertMatrix(n, a, flag);
    inverted += flag == 0;
    arrayss e = Matrix<arrayss>(cells);
    InvertExtended(n, e, flag);
    inverted_ext += flag == 0;
    nonzero_det += DeterminantExt(n, Matrix<arrayss>(cells)) != 0;
    arrays r = Matrix<arrays>(cells);
    wrong_rank += MatrixRank(n, n, r) != n - 1;
    arrays f = Matrix<arrays>(cells);
    arrayd b(n + 2, 1.0);
    // -1 is the solver's refusal; other return values count as accepting a singular system.
    accepted += FullPivotGaussSolve(n, f, b) != -1;
  }
  EXPECT_EQ(inverted, 0);
  EXPECT_EQ(inverted_ext, 0);
  EXPECT_EQ(nonzero_det, 0);
  EXPECT_EQ(wrong_rank, 0);
  EXPECT_EQ(accepted, 0);
}

TEST(HardInputs, CompletePivotingSolvesRegularSystems) {
  // Regular systems at any scale are solved: x = (1, ..., 1) for b = A (1, ..., 1).
  for (const auto& c : fixtures::hard::SquareCases()) {
    if (c.inverse.empty()) continue;
    SCOPED_TRACE(c.name);
    const int n = Rows(c.cells);
    arrays a = Matrix<arrays>(c.cells);
    arrayd b(n + 2, 0.0);
    // b := A applied to the solution given by the inverse of a unit right-hand side.
    for (int i = 1; i <= n; ++i) b[i] = i == 1 ? 1 : 0;
    // With b = (1, 0, ..., 0) the solution is the first column of the inverse, and the solver
    // leaves it in b. That is why the reference column is built from inverse[i][0].
    ASSERT_EQ(FullPivotGaussSolve(n, a, b), 1);
    Cells column;
    for (int i = 0; i < n; ++i) column.push_back({c.inverse[i][0]});
    // Near compares matrices, so the solution is copied into column 1 of an n x 1 block with spare
    // columns 0 and 2.
    arrays x(n + 2, 3);
    for (int i = 1; i <= n; ++i) x[i][1] = b[i];
    EXPECT_TRUE(Near(x, column, c.inverse_tol));
  }
}

}  // namespace
}  // namespace numora
