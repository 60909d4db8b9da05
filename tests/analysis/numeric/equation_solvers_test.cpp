// The nonlinear system solvers and Muller's root finder on equations given
// as plain functions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "analysis/numeric/muller_roots.h"
#include "analysis/numeric/nonlinear_system.h"

namespace numora {
namespace {

arrayss Matrix(const std::vector<std::vector<long double>>& rows) {
  arrayss a(rows.size() + 1, rows.size() + 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) a[i + 1][j + 1] = rows[i][j];
  return a;
}

TEST(InvertSquareMatrixTest, InvertsOrReportsSingular) {
  const struct {
    const char* what;
    std::vector<std::vector<long double>> a, inverse;
    int flag;
  } cases[] = {
      {"general", {{4, 7}, {2, 6}}, {{0.6, -0.7}, {-0.2, 0.4}}, 0},
      // A zero pivot in place takes the first non-zero row below it.
      {"zero pivot", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, 0},
      {"diagonal", {{2, 0}, {0, 0.5}}, {{0.5, 0}, {0, 2}}, 0},
      {"dependent rows", {{1, 2}, {2, 4}}, {{1, 2}, {2, 4}}, 1},
      {"zero column", {{0, 1}, {0, 3}}, {{0, 1}, {0, 3}}, 1},
  };
  for (const auto& c : cases) {
    const auto n = static_cast<std::int32_t>(c.a.size());
    arrayss a = Matrix(c.a);
    std::int32_t flag = -1;
    InvertSquareMatrix(n, a, flag);
    EXPECT_EQ(flag, c.flag) << c.what;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) EXPECT_NEAR(a[i][j], c.inverse[i - 1][j - 1], 1e-15) << c.what;
  }
}

TEST(InvertSquareMatrixTest, EliminatedEntriesSnapAtOneInAHundredMillion) {
  // The product of the second row's multiple and the pivot row leaves 5e-9
  // in the right half, which snaps to 0; a true inverse would keep it.
  arrayss a = Matrix({{1, 0}, {1e-9L * 5, 1}});
  std::int32_t flag = -1;
  InvertSquareMatrix(2, a, flag);
  ASSERT_EQ(flag, 0);
  EXPECT_EQ(a[2][1], 0.0L);
  EXPECT_EQ(a[1][1], 1.0L);
  EXPECT_EQ(a[2][2], 1.0L);
}

// Equations as a function of x[1..n].
EquationSystem System(std::function<void(const arraydd&, arraydd&)> f, int* evaluations = nullptr) {
  return [f, evaluations](std::int32_t, const arraydd& x, arraydd& y) {
    if (evaluations) ++*evaluations;
    f(x, y);
  };
}

TEST(NewtonSystemSolveTest, ResultCodes) {
  const struct {
    const char* what;
    std::function<void(const arraydd&, arraydd&)> f;
    std::vector<long double> start;
    long double eps;
    std::int32_t result;
    std::vector<long double> x;  // expected last iterate (to 1e-5)
  } cases[] = {
      {"square root of 2",
       [](auto& x, auto& y) { y[1] = x[1] * x[1] - 2; },
       {1},
       1e-5L,
       kNewtonSolved,
       {std::sqrt(2.0L)}},
      {"circle and diagonal",
       [](auto& x, auto& y) {
         y[1] = x[1] * x[1] + x[2] * x[2] - 4;
         y[2] = x[1] - x[2];
       },
       {1, 2},
       1e-10L,
       kNewtonSolved,
       {std::sqrt(2.0L), std::sqrt(2.0L)}},
      {"root at the start", [](auto& x, auto& y) { y[1] = x[1] * x[1]; }, {0}, 1e-5L, kNewtonSolved, {0}},
      {"parallel lines",
       [](auto& x, auto& y) {
         y[1] = x[1] + x[2] - 1;
         y[2] = x[1] + x[2] - 3;
       },
       {0, 0},
       1e-5L,
       kNewtonSingular,
       {0, 0}},
      // z = F / J = 1 makes 1 - sum z vanish.
      {"degenerate step",
       [](auto& x, auto& y) { y[1] = x[1] * x[1] + 1; },
       {2},
       1e-5L,
       kNewtonDegenerate,
       {2}},
      // A zero tolerance is never met; the exact Jacobian 2 keeps x at 0.
      {"budget", [](auto& x, auto& y) { y[1] = 2 * x[1]; }, {0}, 0, kNewtonBudgetExhausted, {0}},
  };
  for (const auto& c : cases) {
    const auto n = static_cast<std::int32_t>(c.start.size());
    arraydd x(c.start.size() + 1, 0.0L);
    for (std::int32_t i = 1; i <= n; ++i) x[i] = c.start[i - 1];
    EXPECT_EQ(NewtonSystemSolve(n, x, 100, c.eps, 1.0L, 0.1L, System(c.f)), c.result) << c.what;
    for (std::int32_t i = 1; i <= n; ++i) EXPECT_NEAR(x[i], c.x[i - 1], 1e-5) << c.what;
  }
}

TEST(NewtonSystemSolveTest, BudgetCountsJacobiansAndEachTakesNPlusOneEvaluations) {
  int evaluations = 0;
  arraydd x = {0, 0, 0};
  const EquationSystem f = System(
      [](auto& x, auto& y) {
        y[1] = 2 * x[1];
        y[2] = 3 * x[2] + 1e-3L;  // never met with the tolerance 0
      },
      &evaluations);
  EXPECT_EQ(NewtonSystemSolve(2, x, 5, 0, 1.0L, 0.1L, f), kNewtonBudgetExhausted);
  // Four Jacobians of three evaluations each, and the fifth pass's values.
  EXPECT_EQ(evaluations, 4 * 3 + 1);
}

TEST(NewtonSystemSolveTest, ValuesThatAreNoNumbersNeverCountAsSolved) {
  arraydd x = {0, 1};
  const EquationSystem f = System([](auto&, auto& y) { y[1] = std::nanl(""); });
  EXPECT_NE(NewtonSystemSolve(1, x, 100, 1e-5L, 1.0L, 0.1L, f), kNewtonSolved);
}

TEST(GradientSystemSolveTest, DescendsToTheToleranceOrRunsOutOfPasses) {
  // From the point where the difference Jacobian of the Newton method vanishes.
  arraydd x = {0, -0.5L};
  EXPECT_EQ(
      GradientSystemSolve(1, x, 1000, 1e-6L, 1.0L, System([](auto& x, auto& y) { y[1] = x[1] * x[1] - 1; })),
      kGradientSolved);
  EXPECT_LE(std::fabs(x[1] * x[1] - 1), 1e-3);
  EXPECT_LT(x[1], 0);

  // Parallel lines: the sum of squares never gets below 2.
  arraydd y = {0, 0, 0};
  const EquationSystem parallel = System([](auto& x, auto& y) {
    y[1] = x[1] + x[2] - 1;
    y[2] = x[1] + x[2] - 3;
  });
  EXPECT_EQ(GradientSystemSolve(2, y, 200, 1e-6L, 1.0L, parallel), kGradientBudgetExhausted);
  EXPECT_TRUE(std::isfinite(y[1]) && std::isfinite(y[2]));
}

TEST(GradientSystemSolveTest, AFlatStartLeavesTheStartAlone) {
  // The gradient is 0 from the first pass on: no step is ever taken.
  arraydd x = {0, 3};
  EXPECT_EQ(GradientSystemSolve(1, x, 100, 1e-6L, 1.0L, System([](auto&, auto& y) { y[1] = 1; })),
            kGradientBudgetExhausted);
  EXPECT_EQ(x[1], 3);
}

TEST(MullerRootTest, FindsARootNearTheStartOrGivesUp) {
  const ScalarFunction square_minus_4 = [](long double x) { return x * x - 4; };
  const struct {
    const char* what;
    ScalarFunction f;
    long double start;
    long double root;
  } cases[] = {
      {"from 1", square_minus_4, 1, 2},
      {"from -3", square_minus_4, -3, -2},
      {"from 0", [](long double x) { return x - 0.25L; }, 0, 0.25L},
      {"cubic", [](long double x) { return x * x * x - x - 1; }, 1, 1.3247179572447460L},
      {"no real root", [](long double x) { return x * x + 1; }, 1, kMullerFailed},
  };
  for (const auto& c : cases) {
    long double x = c.start;
    std::int32_t count = -1;
    MullerRoot(100, count, c.f, 1e-7L, x);
    if (c.root == kMullerFailed) {
      EXPECT_EQ(x, kMullerFailed) << c.what;
      EXPECT_EQ(count, 101) << c.what;
    } else {
      EXPECT_NEAR(x, c.root, 1e-6) << c.what;
      EXPECT_LE(std::fabs(c.f(x)), 1e-7) << c.what;
      EXPECT_GE(count, 1) << c.what;
    }
  }
}

TEST(MullerRootScanTest, DeflationFindsEachRootOnce) {
  const ScalarFunction cubic = [](long double x) { return (x - 1) * (x - 2) * (x + 3); };
  arraydd roots, flags;
  MullerRootScan(100, 20, 0.3L, 0.7L, 1.4L, 1e-7L, cubic, roots, flags);
  ASSERT_EQ(roots.size(), 21u);
  std::vector<long double> flagged;
  for (int i = 1; i <= 20; ++i)
    if (flags[i] == 1) flagged.push_back(roots[i]);
  // The first three slots find the three roots; the deflated function has no
  // root left, so no later slot ends on one away from them.
  ASSERT_GE(flagged.size(), 3u);
  for (long double r : {1.0L, 2.0L, -3.0L}) {
    int near = 0;
    for (int i = 1; i <= 3; ++i) near += std::fabs(roots[i] - r) < 1e-6;
    EXPECT_EQ(near, 1) << r;
  }
  for (long double r : flagged)
    EXPECT_TRUE(std::fabs(r - 1) < 1e-5 || std::fabs(r - 2) < 1e-5 || std::fabs(r + 3) < 1e-5) << r;
}

TEST(MullerRootScanTest, StartPointsOnAnEarlierRootMoveUp) {
  // Slot 1 ends on its first start point, 1, at once. Later slots move that
  // start point up by 0.1 (to 1.1) before evaluating it.
  std::vector<long double> evaluated;
  const ScalarFunction f = [&](long double x) {
    evaluated.push_back(x);
    return x - 1;
  };
  arraydd roots(3, 9.0L), flags(3, 9.0L);
  MullerRootScan(50, 2, 1, 1.5L, 2, 1e-7L, f, roots, flags);
  EXPECT_EQ(roots[1], 1);
  EXPECT_EQ(flags[1], 1);
  ASSERT_GE(evaluated.size(), 2u);
  EXPECT_EQ(evaluated[0], 1);
  EXPECT_NEAR(evaluated[1], 1.1L, 1e-18);
}

TEST(MullerRootScanTest, AStartPointTooLargeToMoveEndsTheSlot) {
  // 1e30 + 0.1 is 1e30: the start point cannot leave the earlier root.
  const ScalarFunction f = [](long double x) { return x - 1e30L; };
  arraydd roots, flags;
  MullerRootScan(100, 3, 1e30L, 2e30L, 3e30L, 1e-7L, f, roots, flags);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(roots[i], 1e30L) << i;
    EXPECT_EQ(flags[i], 1) << i;
  }
}

TEST(MullerRootScanTest, EverySlotStopsWithinItsBudget) {
  int evaluations = 0;
  const ScalarFunction f = [&](long double x) {
    ++evaluations;
    return x * x + 1;  // no real root
  };
  arraydd roots, flags;
  MullerRootScan(30, 4, 0.1L, 0.4L, 0.8L, 1e-7L, f, roots, flags);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(flags[i], 0) << i;
  EXPECT_LT(evaluations, 4 * 2000);
}

}  // namespace
}  // namespace numora
