/*
 * Tests the solvers for linear systems on hand-made cases, on fixtures with LAPACK solutions and
 * on Hilbert systems. Matrices and vectors are 1-based, and the constants are the last column of
 * an augmented matrix or a vector of their own. The reductions write the unknowns to x[1..] and
 * use x[0] as status, 0 for solved or a marker for no solution. The complete pivoting routines
 * return 1 or -1 and replace the constants by the solution, while RefineIllConditioned returns the
 * same codes but fills a separate x and leaves its inputs alone.
 */
#include "computewin/numeric/linear_solvers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "computewin/numeric/refined_solve.h"
#include "platform/number_text.h"
#include "tests/analysis/numeric/scaled_matrix_inputs.h"
#include "tests/computewin/numeric/linear_system_fixtures.h"

namespace numora {
namespace {

using testing::Column;
using testing::FixtureSystem;
using testing::LoadFixture;
using testing::Rows64;
using testing::Rows80;

using Reduction = void (*)(int, const arrays&, arraysd&);
using EchelonReduction = void (*)(int, int, const arrays&, arraysd&);

arrays ToRows64(const FixtureSystem& s) { return testing::OneBased<arrays>(s.cells); }
arrayss ToRows80(const FixtureSystem& s) { return testing::OneBased<arrayss>(s.cells); }

// --- Gauss-Jordan reductions of square systems --------------------------------

struct SquareCase {
  const char* what;
  // Each row holds the n coefficients followed by the constant.
  std::vector<std::vector<double>> rows;
  std::vector<float> gauss_jordan;  // expected x[1..n], empty: no solution
  std::vector<float> extended;
};

TEST(SquareReductions, SolutionsAndMarkers) {
  // The two columns of answers differ where the tolerances do. For rows 5e-11 from equal,
  // subtracting them leaves 5e-11*X2 = 0: GaussJordanSolve accepts that pivot and finds (2, 0),
  // while SolveAugmentedExtended takes it for 0 and reports no solution.
  const SquareCase cases[] = {
      {"one equation 2*X1 = 4", {{2, 4}}, {2}, {2}},
      {"zero first pivot exchanges rows", {{0, 1, 1}, {1, 0, 2}}, {2, 1}, {2, 1}},
      {"two equal rows", {{1, 2, 3}, {1, 2, 3}}, {}, {}},
      {"first column all zero", {{0, 1, 1}, {0, 2, 3}}, {}, {}},
      {"3 unknowns", {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}}, {2, 3, -1}, {2, 3, -1}},
      // Solutions close to 0 are snapped within each routine's tolerance.
      {"solution 5e-13 from 0", {{1, 0, 5e-13}, {0, 1, 1}}, {0, 1}, {0, 1}},
      {"solution 5e-11 from 0", {{1, 0, 5e-11}, {0, 1, 1}}, {5e-11f, 1}, {0, 1}},
      // A pivot that only rounding keeps from 0 is snapped to 0: singular.
      {"rows 5e-13 from equal", {{1, 1, 2}, {1, 1 + 5e-13, 3}}, {}, {}},
      {"rows 5e-11 from equal", {{1, 1, 2}, {1, 1 + 5e-11, 2}}, {2, 0}, {}},
      // Small data is data: what cancels is judged against the terms that
      // cancelled, never against 1.
      {"coefficients at 1e-13", {{1e-13, 2e-13, 3e-13}, {3e-13, 4e-13, 7e-13}}, {1, 1}, {1, 1}},
      {"rows 5e-13 from equal at 1e-13", {{1e-13, 1e-13, 2e-13}, {1e-13, 1e-13 * (1 + 5e-13), 3e-13}}, {}, {}},
      {"coefficients at 1e13", {{1e13, 2e13, 3e13}, {3e13, 4e13, 7e13}}, {1, 1}, {1, 1}},
      {"solution 1e-13", {{1, 1e-13}}, {1e-13f}, {1e-13f}},
  };
  const struct {
    const char* name;
    Reduction solve;
    float marker;
    // A pointer to member picks the column of SquareCase that belongs to this solver, so one loop
    // serves both.
    std::vector<float> SquareCase::*expected;
  } solvers[] = {{"GaussJordanSolve", GaussJordanSolve, 1e30f, &SquareCase::gauss_jordan},
                 {"SolveAugmentedExtended", SolveAugmentedExtended, 1e20f, &SquareCase::extended}};
  for (const auto& solver : solvers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(solver.name) + ": " + c.what);
      const int n = static_cast<int>(c.rows.size());
      const arrays a = testing::OneBased<arrays>(c.rows);
      // The filler 7 is neither 0 nor a marker, so the status in x[0] passes only if the solver
      // wrote it.
      arraysd x(n + 1, 7.0f);
      solver.solve(n, a, x);
      const auto& want = c.*solver.expected;
      // Without a solution only the marker is checked; the other entries carry no promise.
      if (want.empty()) {
        EXPECT_EQ(x[0], solver.marker);
        continue;
      }
      EXPECT_EQ(x[0], 0.0f);
      for (int i = 1; i <= n; ++i) EXPECT_FLOAT_EQ(x[i], want[i - 1]) << "X" << i;
    }
  }
}

TEST(SquareReductions, ResultsAreSinglePrecision) {
  arraysd x(2);
  GaussJordanSolve(1, Rows64({{3, 1}}), x);
  // The float nearest to 1/3, shown with 15 digits. A result kept in double precision would read
  // 0.333333333333333.
  EXPECT_EQ(GeneralText(x[1]), "0.333333343267441");
  SolveAugmentedExtended(1, Rows64({{3, 1}}), x);
  EXPECT_EQ(GeneralText(x[1]), "0.333333343267441");
}

TEST(SquareReductions, AgreeWithLapackToSinglePrecision) {
  for (const char* name : {"general6", "dominant9", "hilbert5"}) {
    SCOPED_TRACE(name);
    const FixtureSystem s = LoadFixture(name);
    const arrays a = ToRows64(s);
    for (Reduction solve : {GaussJordanSolve, SolveAugmentedExtended}) {
      arraysd x(s.rows + 1);
      solve(s.rows, a, x);
      ASSERT_EQ(x[0], 0.0f);
      for (int i = 1; i <= s.rows; ++i) {
        const double want = s.solution[i - 1];
        // The absolute part 1e-7 matters for solutions near 0, where a relative bound would ask
        // for more than a float result can give. For a solution of 2 the bound is 2.1e-6.
        EXPECT_NEAR(x[i], want, 1e-6 * std::fabs(want) + 1e-7) << "X" << i;
      }
    }
  }
}

// --- Echelon reductions of rectangular systems -----------------------------

struct EchelonCase {
  const char* what;
  // Here n counts the constants column too, so there are n - 1 unknowns, unlike in the square
  // cases.
  std::vector<std::vector<double>> rows;  // m rows of n columns, constants last
  std::vector<float> strict;              // EchelonSolve: X1..X(n-1), empty: no solution
  std::vector<float> loose;               // SolveRectangularExtended
};

TEST(EchelonReductions, SolutionsAndMarkers) {
  // Unknowns without a pivot are expected to be 0. In the first case X3 = 0 leaves X1 + X2 = 6 and
  // X1 - X2 = 5, hence 5.5 and 0.5. In {1, 2, 0, 3}, {2, 4, 1, 7}, taking row 1 twice from row 2
  // leaves X3 = 1, so X2 is free and X1 = 3.
  const EchelonCase cases[] = {
      {"2 equations in 3 unknowns, X3 free", {{1, 1, 1, 6}, {1, -1, 2, 5}}, {5.5f, 0.5f, 0}, {5.5f, 0.5f, 0}},
      {"pivots in columns 2 and 3", {{0, 1, 0, 1}, {0, 0, 2, 4}}, {0, 1, 2}, {0, 1, 2}},
      {"column 2 without pivot", {{1, 2, 0, 3}, {2, 4, 1, 7}}, {3, 0, 1}, {3, 0, 1}},
      {"square system", {{2, 1, 5}, {1, 3, 5}}, {2, 1}, {2, 1}},
      {"consistent, more equations than unknowns", {{1, 1, 3}, {1, -1, 1}, {2, 0, 4}}, {2, 1}, {2, 1}},
      {"zero equation 0 = 0", {{1, 1, 2}, {0, 0, 0}}, {2, 0}, {2, 0}},
      {"contradicting equations", {{1, 1, 2}, {2, 2, 5}}, {}, {}},
      {"contradiction among more equations", {{1, 0, 1}, {0, 1, 1}, {1, 1, 3}}, {}, {}},
      {"equation 0 = 5", {{0, 0, 5}, {1, 2, 3}}, {}, {}},
      // A contradiction of 5e-11 is real at 1e-12 and rounding at 1e-9.
      {"contradiction of 5e-11", {{1, 1, 2}, {1, 1, 2 + 5e-11}}, {}, {2, 0}},
      {"coefficients at 1e-13", {{1e-13, 2e-13, 3e-13}, {3e-13, 4e-13, 7e-13}}, {1, 1}, {1, 1}},
      {"2 equations in 3 unknowns at 1e-13",
       {{1e-13, 2e-13, 1e-13, 4e-13}, {3e-13, 4e-13, -1e-13, 6e-13}},
       {-2, 3, 0},
       {-2, 3, 0}},
      {"contradiction at 1e-13", {{1e-13, 1e-13, 2e-13}, {2e-13, 2e-13, 5e-13}}, {}, {}},
  };
  const struct {
    const char* name;
    EchelonReduction solve;
    float marker;
    std::vector<float> EchelonCase::*expected;
  } solvers[] = {{"EchelonSolve", EchelonSolve, 1e30f, &EchelonCase::strict},
                 {"SolveRectangularExtended", SolveRectangularExtended, 1e20f, &EchelonCase::loose}};
  for (const auto& solver : solvers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(solver.name) + ": " + c.what);
      const int m = static_cast<int>(c.rows.size()), n = static_cast<int>(c.rows[0].size());
      const arrays a = testing::OneBased<arrays>(c.rows);
      // Sized by rows and columns together, which is more than x[0] and the n - 1 unknowns take
      // up.
      arraysd x(m + n + 1, 7.0f);
      solver.solve(m, n, a, x);
      const auto& want = c.*solver.expected;
      if (want.empty()) {
        EXPECT_EQ(x[0], solver.marker);
        continue;
      }
      EXPECT_EQ(x[0], 0.0f);
      // Stops before n because column n holds the constants and has no unknown.
      for (int j = 1; j < n; ++j) EXPECT_FLOAT_EQ(x[j], want[j - 1]) << "X" << j;
    }
  }
}

// --- Complete pivoting -------------------------------------------------------

TEST(CompletePivoting, UnknownsComeBackInInputOrder) {
  // The largest coefficient lies off the diagonal, so both routines exchange
  // columns and must undo the exchange.
  arrays a64 = Rows64({{1, 5}, {2, 1}});
  // Index 0 is unused. The system is X1 + 5*X2 = 11 and 2*X1 + X2 = 4; if the column exchange were
  // not undone, the answer would come back as (2, 1) instead of (1, 2).
  arrayd b64 = {0, 11, 4};
  ASSERT_EQ(FullPivotGaussSolve(2, a64, b64), 1);
  EXPECT_DOUBLE_EQ(b64[1], 1);
  EXPECT_DOUBLE_EQ(b64[2], 2);

  arrayss a80 = Rows80({{1, 5}, {2, 1}});
  arraydd b80 = {0, 11, 4};
  ASSERT_EQ(SparseSystemSolve(2, a80, b80), 1);
  // EXPECT_NEAR compares doubles, and the doubles next to 1 are at least 1.1e-16 away. A tolerance
  // of 1e-18 therefore asks for exactly 1 once the result is rounded to double.
  EXPECT_NEAR(b80[1], 1, 1e-18);
  EXPECT_NEAR(b80[2], 2, 1e-18);
}

TEST(CompletePivoting, DoublePrecisionResult) {
  arrays a = Rows64({{3}});
  arrayd b = {0, 1};
  ASSERT_EQ(FullPivotGaussSolve(1, a, b), 1);
  EXPECT_EQ(GeneralText(b[1]), "0.333333333333333");
  // Stricter than the 15 digits above: the result must be the very double that the division gives.
  EXPECT_EQ(b[1], 1.0 / 3.0);
}

// Each routine refuses pivots at or below its own threshold: FullPivotGaussSolve
// n units of double precision against the scale of its place in the equilibrated input (so
// small data is data, while rows that cancel are singular), SparseSystemSolve
// 1e-9.
TEST(CompletePivoting, PivotThresholds) {
  const struct {
    const char* what;
    std::vector<std::vector<long double>> coefficients;
    std::vector<long double> constants;
    std::vector<double> solution;  // empty: refused
    // When true, SparseSystemSolve must reach the same solution; when false it must return -1,
    // even if FullPivotGaussSolve succeeds. A pivot of 2e-9 lies above its threshold and gives
    // 4e-9 / 2e-9 = 2, while 1e-9 lies on it and is refused.
    bool sparse_solves;
  } cases[] = {
      {"coefficients near 1e-12", {{1e-12, 2e-12}, {3e-12, 1e-12}}, {5e-12, 5e-12}, {1, 2}, false},
      {"pivot 1e-19", {{1e-19L}}, {1e-19L}, {1}, false},
      {"pivot 1e-20", {{1e-20L}}, {1e-20L}, {1}, false},  // small against nothing else
      {"dependent rows at 1e-12", {{1e-12, 2e-12}, {3e-12, 6e-12}}, {1e-12, 3e-12}, {}, false},
      {"pivot 2e-9", {{2e-9L}}, {4e-9L}, {2}, true},
      {"pivot 1e-9", {{1e-9L}}, {1e-9L}, {1}, false},
      {"two equal rows", {{1, 2}, {1, 2}}, {3, 3}, {}, false},
      {"all zero", {{0, 0}, {0, 0}}, {1, 1}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.constants.size());
    arrays a64 = testing::OneBased<arrays>(c.coefficients);
    arrayss a80 = testing::OneBased<arrayss>(c.coefficients);
    arrayd b64(n + 1);
    arraydd b80(n + 1);
    // The constants are shifted to 1-based and rounded to double for the first routine only.
    for (int i = 1; i <= n; ++i) {
      b64[i] = static_cast<double>(c.constants[i - 1]);
      b80[i] = c.constants[i - 1];
    }

    const int full = FullPivotGaussSolve(n, a64, b64);
    const int sparse = SparseSystemSolve(n, a80, b80);
    if (c.solution.empty()) {
      EXPECT_EQ(full, -1);
    } else {
      ASSERT_EQ(full, 1);
      // An absolute tolerance will do, since the expected solutions are 1 and 2 however small the
      // coefficients are.
      for (int i = 1; i <= n; ++i) EXPECT_NEAR(b64[i], c.solution[i - 1], 1e-12);
    }
    if (!c.sparse_solves) {
      EXPECT_EQ(sparse, -1);
    } else {
      ASSERT_EQ(sparse, 1);
      for (int i = 1; i <= n; ++i) EXPECT_NEAR(static_cast<double>(b80[i]), c.solution[i - 1], 1e-12);
    }
  }
}

TEST(CompletePivoting, AgreeWithLapack) {
  for (const char* name : {"general6", "dominant9", "hilbert5"}) {
    SCOPED_TRACE(name);
    const FixtureSystem s = LoadFixture(name);
    const int n = s.rows;
    // Hilbert matrices are badly conditioned. At order 5 the condition number is near 4.8e5, so
    // double rounding of about 1e-16 can grow to some 5e-11, well past 1e-13.
    const double tol = std::string(name) == "hilbert5" ? 1e-9 : 1e-13;

    arrays a64 = ToRows64(s);
    // These routines take the constants separately, so column n + 1 is copied out before the
    // solve.
    arrayd b64 = Column<arrayd>(a64, n, n + 1);
    ASSERT_EQ(FullPivotGaussSolve(n, a64, b64), 1);
    arrayss a80 = ToRows80(s);
    arraydd b80 = Column<arraydd>(a80, n, n + 1);
    ASSERT_EQ(SparseSystemSolve(n, a80, b80), 1);
    for (int i = 1; i <= n; ++i) {
      const double want = s.solution[i - 1];
      EXPECT_NEAR(b64[i], want, tol * std::fabs(want)) << "X" << i;
      EXPECT_NEAR(static_cast<double>(b80[i]), want, tol * std::fabs(want)) << "X" << i;
    }
  }
}

// --- Iterative refinement --------------------------------------------------

TEST(Refinement, AgreesWithLapackAndLeavesInputs) {
  for (const char* name : {"general6", "dominant9", "hilbert5"}) {
    SCOPED_TRACE(name);
    const FixtureSystem s = LoadFixture(name);
    const int n = s.rows;
    const arrays a = ToRows64(s);
    const arrayd b = Column<arrayd>(a, n, n + 1);
    // Copies taken before the call, so that a change to either input would show in the comparisons
    // below.
    const arrays a_before = a;
    const arrayd b_before = b;
    arrayd x(n + 1);
    ASSERT_EQ(RefineIllConditioned(n, a, b, x, 1e-9), 1);
    EXPECT_EQ(a, a_before);
    EXPECT_EQ(b, b_before);
    const double tol = std::string(name) == "hilbert5" ? 1e-9 : 1e-13;
    for (int i = 1; i <= n; ++i) {
      const double want = s.solution[i - 1];
      EXPECT_NEAR(x[i], want, tol * std::fabs(want)) << "X" << i;
    }
  }
}

// Hilbert systems of order 8 to 12 as typed (scaled_matrix_inputs.h), beyond
// double precision from order 11: solved to the last digit of a double.
TEST(Refinement, SolvesHilbertSystems) {
  for (const auto& c : fixtures::scaled::SystemCases()) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.cells.size());
    arrays a(n + 2, n + 2);
    arrayd b(n + 2), x(n + 2);
    for (int i = 1; i <= n; ++i) {
      // The cells are decimal text, so the matrix gets the nearest doubles, as if the numbers had
      // been typed in.
      for (int j = 1; j <= n; ++j) a[i][j] = std::strtod(c.cells[i - 1][j - 1].c_str(), nullptr);
      b[i] = std::strtod(c.cells[i - 1][n].c_str(), nullptr);
    }
    ASSERT_EQ(RefineIllConditioned(n, a, b, x, 1e-9), 1);
    for (int i = 1; i <= n; ++i) {
      // Read as long double so that, where that type is wider than double, rounding the reference
      // does not use up the narrow tolerance.
      const long double want = std::strtold(c.solution[i - 1].c_str(), nullptr);
      // The bound is relative, about 4.4e-16 for a solution of 1.
      EXPECT_LE(std::fabs(x[i] - want), 2 * DBL_EPSILON * std::fabs(want)) << "X" << i;
    }
  }
}

// An answer is shown only when it solves the system to the digits shown.
TEST(Refinement, TrustedAnswers) {
  const arrays a = Rows64({{1e-13, 2e-13, 3e-13}, {3e-13, 4e-13, 7e-13}});
  // The arguments 2 and 3 are the equations and the columns including the constants. With (1, 1)
  // both equations hold: 1 + 2 = 3 and 3 + 4 = 7, each times 1e-13.
  EXPECT_TRUE(SolutionTrusted(2, 3, a, arrayd{0, 1, 1}));
  EXPECT_FALSE(SolutionTrusted(2, 3, a, arrayd{0, 3, 0}));   // fails equation 2
  // Equation 1 gives 2.9999e-13 instead of 3e-13. The misfit of 1e-17 is tiny in absolute terms,
  // so it can only be caught relative to the size of the terms.
  EXPECT_FALSE(SolutionTrusted(2, 3, a, arrayd{0, 1.0001, 0.9999}));  // off in the fourth digit
  const arrays wide = Rows64({{1e-13, 2e-13, 1e-13, 4e-13}, {3e-13, 4e-13, -1e-13, 6e-13}});
  // Single-precision answers are accepted as well. With X3 = 0 the rows give -2 + 6 = 4 and -6 +
  // 12 = 6, times 1e-13.
  EXPECT_TRUE(SolutionTrusted(2, 4, wide, arraysd{0, -2, 3, 0}));
  EXPECT_FALSE(SolutionTrusted(2, 4, wide, arraysd{0, 3, 0, 0}));
  // (1, 1) satisfies both equations, but so does (3, 0): fitting the system is not enough when the
  // solution is not unique.
  EXPECT_FALSE(SolutionTrusted(2, 3, Rows64({{1, 2, 3}, {2, 4, 6}}), arrayd{0, 1, 1}));  // singular
}

TEST(Refinement, SameAsCompletePivotingOnWellConditionedSystem) {
  const arrays a = Rows64({{4, 1, 0}, {1, 3, 1}, {0, 1, 5}});
  const arrayd b = {0, 1, 2, 3};
  arrayd x(4);
  ASSERT_EQ(RefineIllConditioned(3, a, b, x, 1e-9), 1);
  // FullPivotGaussSolve takes its arguments for working space and result, so it gets copies and a
  // and b stay as they were.
  arrays w = a;
  arrayd direct = b;
  ASSERT_EQ(FullPivotGaussSolve(3, w, direct), 1);
  // Compared as text, so differences beyond the digits shown do not count.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(GeneralText(x[i]), GeneralText(direct[i])) << "X" << i;
}

TEST(Refinement, Failures) {
  arrayd x(3);
  // A tolerance of 0 is never reached: the 100 corrections run out.
  EXPECT_EQ(RefineIllConditioned(2, Rows64({{2, 1}, {1, 3}}), arrayd{0, 3, 4}, x, 0.0), -1);
  // The second equation is twice the first, constants included, so solutions exist but no single
  // one; this too must return -1.
  EXPECT_EQ(RefineIllConditioned(2, Rows64({{1, 2}, {2, 4}}), arrayd{0, 3, 6}, x, 1e-9), -1);
}

TEST(ResidualProduct, MultipliesTheLeadingBlocks) {
  const arrays a = Rows64({{1, 2, 3}, {4, 5, 6}});
  const arrays x = Rows64({{1, 0}, {0, 1}, {1, 1}});
  arrays c(4, 4);
  // Lies outside the 2 x 2 result, so the 99 must survive the call.
  c[3][3] = 99;
  ResidualProduct(2, 3, 2, a, x, c);
  // The sizes 2, 3, 2 multiply a 2 x 3 block by a 3 x 2 block: 1*1 + 2*0 + 3*1 = 4 here and 4*1 +
  // 5*0 + 6*1 = 10 in row 2.
  EXPECT_EQ(c[1][1], 4);
  EXPECT_EQ(c[1][2], 5);
  EXPECT_EQ(c[2][1], 10);
  EXPECT_EQ(c[2][2], 11);
  EXPECT_EQ(c[3][3], 99);
  // Tiny values are kept as they are.
  const arrays tiny = Rows64({{1e-30, 1e-300}});
  const arrays ones = Rows64({{1}, {1}});
  ResidualProduct(1, 2, 1, tiny, ones, c);
  // c[1][1] still held 4 from the first product, so this also shows that the result replaces the
  // old value and is not added to it.
  EXPECT_EQ(c[1][1], 1e-30 + 1e-300);
}

}  // namespace
}  // namespace numora
