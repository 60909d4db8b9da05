/*
 * Tests SimplexSolve on small programmes whose outcome is known, first from a table run through
 * RunSolver, then with direct calls for the effects a table can't show. The solver reports through
 * its code and through x, which holds the objective in x[0], the variables in x[1..n] and a count
 * of scans in x[n + 1]. The direct calls cover untouched inputs, row counts that contradict the
 * kinds, an output that is too short and a matrix too small for the stated size.
 */
#include "computewin/numeric/linear_programming.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/computewin/numeric/linear_programme_fixture.h"

namespace numora {
namespace {

using lp_fixture::Outcome;
using lp_fixture::Programme;
using lp_fixture::RunSolver;

struct Case {
  const char* name;
  Programme programme;
  int code;
  // Includes the constant of row 0: costs of 3*2 + 5*6 = 36 with a constant of 10 give 46. A
  // programme without solution expects kLpNoValue here.
  float objective;
  std::vector<float> values;  // X[1..n] when solved
};

const Case kCases[] = {
    {"maximum of three less-or-equal rows",
     {1, {{3, 5, 0}, {1, 0, 4}, {0, 2, 12}, {3, 2, 18}}, {-1, -1, -1}},
     kLpSolved,
     36,
     {2, 6}},
    {"direction 0 maximises",
     {0, {{3, 5, 0}, {1, 0, 4}, {0, 2, 12}, {3, 2, 18}}, {-1, -1, -1}},
     kLpSolved,
     36,
     {2, 6}},
    {"objective constant is added",
     {1, {{3, 5, 10}, {1, 0, 4}, {0, 2, 12}, {3, 2, 18}}, {-1, -1, -1}},
     kLpSolved,
     46,
     {2, 6}},
    {"minimum over greater-or-equal rows",
     {-1, {{2, 3, 0}, {1, 1, 4}, {1, 3, 6}}, {1, 1}},
     kLpSolved,
     9,
     {3, 1}},
    {"equality row", {1, {{1, 1, 0}, {1, 2, 4}, {1, 0, 2}}, {0, -1}}, kLpSolved, 3, {2, 1}},
    {"all three kinds",
     {-1, {{2, 1, 2, 0}, {1, 1, 0, 2}, {0, 1, 1, 3}, {0, 1, 0, 3}}, {1, 0, -1}},
     kLpSolved,
     3,
     {0, 3, 0}},
    {"rows scaled by their largest entry",
     {1, {{1, 1, 0}, {1000, 2000, 4000}, {300, 0, 600}}, {-1, -1}},
     kLpSolved,
     3,
     {2, 1}},
    {"degenerate row leaves first", {1, {{1, 0, 0}, {1, -1, 0}, {1, 1, 4}}, {-1, -1}}, kLpSolved, 2, {2, 2}},
    // Programmes known to make a textbook simplex method cycle.
    {"cycling example, small coefficients",
     {-1,
      {{-0.75, 20, -0.5, 6, 0}, {0.25, -8, -1, 9, 0}, {0.5, -12, -0.5, 3, 0}, {0, 0, 1, 0, 1}},
      {-1, -1, -1}},
     kLpSolved,
     -1.25f,
     {1, 0, 1, 0}},
    {"cycling example, large coefficients",
     {-1,
      {{-0.75, 150, -0.02, 6, 0}, {0.25, -60, -0.04, 9, 0}, {0.5, -90, -0.02, 3, 0}, {0, 0, 1, 0, 1}},
      {-1, -1, -1}},
     kLpSolved,
     -0.05f,
     {0.04f, 0, 1, 0}},
    {"non-basic column that is a unit column below the cost row",
     {1, {{1, 2, 0}, {1, 1, 1}}, {-1}},
     kLpSolved,
     2,
     {0, 1}},
    {"reduced-cost tie: the lower column enters", {1, {{1, 1, 0}, {1, 1, 1}}, {-1}}, kLpSolved, 1, {1, 0}},
    {"zero equality row with zero right-hand side is harmless",
     {1, {{1, 0}, {1, 1}, {0, 0}}, {-1, 0}},
     kLpSolved,
     1,
     {1}},
    {"zero equality row with non-zero right-hand side",
     {1, {{1, 0}, {1, 1}, {0, 5}}, {-1, 0}},
     kLpArtificialStuck,
     kLpNoValue,
     {}},
    {"zero greater-or-equal row with positive right-hand side",
     {1, {{1, 0}, {1, 1}, {0, 2}}, {-1, 1}},
     kLpInfeasible,
     kLpNoValue,
     {}},
    {"negative right-hand side without a negative coefficient",
     {1, {{1, 0}, {1, -1}}, {-1}},
     kLpInfeasible,
     kLpNoValue,
     {}},
    {"contradictory rows", {1, {{1, 1, 0}, {1, 1, 1}, {1, 1, 3}}, {-1, 1}}, kLpInfeasible, kLpNoValue, {}},
    {"unbounded maximum", {1, {{1, 0, 0}, {1, -1, 1}}, {-1}}, kLpNoSolution, kLpNoValue, {}},
};

TEST(SimplexSolveTest, TableOfProgrammes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Outcome out = RunSolver(SimplexSolve, c.programme);
    // The code comes first and ends the test on a mismatch, since the values mean nothing under
    // another code.
    ASSERT_EQ(out.code, c.code);
    EXPECT_FLOAT_EQ(out.x[0], c.objective);
    // Unsolved cases list no values, so the loop does nothing for them and only the code and x[0]
    // are checked.
    for (std::size_t j = 0; j < c.values.size(); ++j) EXPECT_NEAR(out.x[j + 1], c.values[j], 1e-5) << j + 1;
  }
}

TEST(SimplexSolveTest, LeavesItsInputsAloneAndCountsScans) {
  const Programme p{1, {{3, 5, 0}, {1, 0, 4}, {0, 2, 12}, {3, 2, 18}}, {-1, -1, -1}};
  const arrays a = p.Matrix();
  const arrayi kinds = p.Kinds();
  int code = 0;
  arraysd x(4, 0.0f);
  SimplexSolve(p.dir, p.m(), p.n(), 3, 0, 0, code, a, kinds, x);
  EXPECT_EQ(code, kLpSolved);
  // Matrix() builds a fresh copy from p on each call, so this compares the array the solver saw
  // with an unused one.
  EXPECT_EQ(a, p.Matrix());
  EXPECT_EQ(kinds, p.Kinds());
  EXPECT_EQ(x[3], 1.0f);  // one scan found every right-hand side non-negative

  // Infeasible at the first scan: it ends before the scan is counted.
  const Outcome bad = RunSolver(SimplexSolve, Programme{1, {{1, 0}, {1, -1}}, {-1}});
  // With n = 1 the count sits in x[2], and RunSolver started it at 0.
  EXPECT_EQ(bad.x[2], 0.0f);
}

TEST(SimplexSolveTest, CountsThatDisagreeWithKindsDoNotOverrunTheTableau) {
  const Programme p{-1, {{2, 3, 0}, {1, 1, 4}, {1, 3, 6}}, {1, 1}};
  int code = 0;
  arraysd x(4, 0.0f);
  // Both rows are of kind >=, yet the call announces two <= rows and no others. Working space
  // measured by these counts alone could be too narrow, as a >= row commonly takes a surplus and
  // an artificial column. The answer must follow the kinds: 2*3 + 3*1 = 9 at (3, 1).
  SimplexSolve(p.dir, p.m(), p.n(), 2, 0, 0, code, p.Matrix(), p.Kinds(), x);
  EXPECT_EQ(code, kLpSolved);
  EXPECT_FLOAT_EQ(x[0], 9);
}

TEST(SimplexSolveTest, ShortOutputIsLengthenedAndSmallInputsAreRefused) {
  const Programme p{1, {{1, 1, 0}, {1, 1, 1}}, {-1}};
  int code = 0;
  arraysd x;
  SimplexSolve(p.dir, p.m(), p.n(), 1, 0, 0, code, p.Matrix(), p.Kinds(), x);
  // The empty x grows to n + 2 = 4 entries: objective, two variables and the scan count.
  ASSERT_EQ(x.size(), 4u);
  EXPECT_FLOAT_EQ(x[0], 1);

  // The matrix for one constraint has rows 0 and 1, so m = 2 asks for a row that does not exist.
  EXPECT_THROW(SimplexSolve(p.dir, 2, p.n(), 1, 0, 0, code, p.Matrix(), p.Kinds(), x), std::invalid_argument);
  // With n = 3 the right-hand side would be in column 4, but the columns end at 3.
  EXPECT_THROW(SimplexSolve(p.dir, p.m(), 3, 1, 0, 0, code, p.Matrix(), p.Kinds(), x), std::invalid_argument);
}

}  // namespace
}  // namespace numora
