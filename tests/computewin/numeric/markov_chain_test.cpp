#include "computewin/numeric/markov_chain.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "analysis/numeric/matrix_kernels.h"
#include "core/numeric/format_result.h"

namespace numora {
namespace {

arrays Matrix(const std::vector<std::vector<double>>& rows) {
  const std::size_t n = rows.size(), m = rows[0].size();
  arrays a(n + 2, m + 2);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < m; ++j) a[i + 1][j + 1] = rows[i][j];
  return a;
}

// The balance equations of the chain P: (P transposed - I) s = 0 and the
// probabilities adding up to 1, as n + 1 rows of n + 1 columns.
arrays BalanceSystem(const arrays& P, int n) {
  arrays A(n + 3, n + 3);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) A[i][j] = P[j][i] - (i == j ? 1 : 0);
  for (int j = 1; j <= n + 1; ++j) A[n + 1][j] = 1;
  return A;
}

TEST(MarkovStepsTest, StateAfterKTransitions) {
  const struct {
    int k;
    std::vector<std::vector<double>> power;  // P^k as reported
    std::vector<float> state;
    int k_after;
  } cases[] = {
      {1, {{0.5, 0.5}, {0.2, 0.8}}, {0.5f, 0.5f}, 1},
      {2, {{0.35, 0.65}, {0.26, 0.74}}, {0.35f, 0.65f}, 1},
      {3, {{0.305, 0.695}, {0.278, 0.722}}, {0.305f, 0.695f}, 2},
      {0, {{0.5, 0.5}, {0.2, 0.8}}, {0.5f, 0.5f}, 0},
      {-4, {{0.5, 0.5}, {0.2, 0.8}}, {0.5f, 0.5f}, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    arrays P = Matrix({{0.5, 0.5}, {0.2, 0.8}});
    const arraysd x0{0, 1, 0, 0};
    arraysd x(4, -1);
    int k = c.k;
    MarkovSteps(2, k, P, x, x0);
    EXPECT_EQ(k, c.k_after);
    for (int i = 1; i <= 2; ++i) {
      for (int j = 1; j <= 2; ++j) EXPECT_NEAR(P[i][j], c.power[i - 1][j - 1], 1e-15);
      EXPECT_FLOAT_EQ(x[i], c.state[i - 1]);
    }
  }
}

TEST(MarkovStepsTest, StateSumsInSinglePrecision) {
  // 0.1 + 0.2 in 32-bit reals is 0.3 only to single precision.
  arrays P = Matrix({{0.1, 0.9}, {0.2, 0.8}});
  const arraysd x0{0, 1, 1};
  arraysd x(3);
  int k = 1;
  MarkovSteps(2, k, P, x, x0);
  EXPECT_EQ(x[1], static_cast<float>(static_cast<float>(0.1) + 0.2));
}

// High powers come by squaring: the same numbers as one factor at a time,
// to the digits a report shows, and 2e9 transitions reach the balance.
TEST(MarkovStepsTest, HighPowersAgreeWithStepwiseProducts) {
  std::mt19937 gen(20261217);
  std::uniform_real_distribution<double> weight(0, 1);
  for (int trial = 0; trial < 12; ++trial) {
    const int n = 2 + trial % 9;
    arrays P(n + 2, n + 2);
    for (int i = 1; i <= n; ++i) {
      double sum = 0;
      for (int j = 1; j <= n; ++j) sum += P[i][j] = weight(gen) * (weight(gen) < 0.3 ? 0 : 1) + 1e-3;
      for (int j = 1; j <= n; ++j) P[i][j] /= sum;
    }
    arraysd x0(n + 2), x(n + 2), stepwise_x(n + 2);
    x0[1] = 1;
    for (int k : {17, 40, 257, 1000}) {
      arrays squared = P, stepwise = P;
      int steps = k;
      MarkovSteps(n, steps, squared, x, x0);
      EXPECT_EQ(steps, k - 1);
      MatrixPower(n, k - 1, stepwise);
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
          EXPECT_NEAR(squared[i][j], stepwise[i][j], 1e-13) << trial << " k " << k;
          EXPECT_EQ(FormatResult(-4, squared[i][j]), FormatResult(-4, stepwise[i][j])) << trial << " k " << k;
        }
    }
  }
  arrays P = Matrix({{0.5, 0.5}, {0.2, 0.8}});
  const arraysd x0{0, 1, 0};
  arraysd x(3);
  int k = 2000000000;
  MarkovSteps(2, k, P, x, x0);
  EXPECT_EQ(k, 1999999999);
  // The stored 0.2 and 0.8 add up to 1 only to the last bit: 2e9 powers
  // bring that to about 1e-8.
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(P[i][1], 2.0 / 7, 1e-6);
    EXPECT_NEAR(P[i][2], 5.0 / 7, 1e-6);
  }
  EXPECT_NEAR(x[1], 2.0 / 7, 1e-6);
}

TEST(MarkovSteadyStateTest, ChainsReachTheirBalance) {
  const struct {
    const char* what;
    std::vector<std::vector<double>> P;
    std::vector<double> steady;
  } cases[] = {
      {"two states", {{0.5, 0.5}, {0.2, 0.8}}, {2.0 / 7, 5.0 / 7}},
      // A zero leading element makes the reduction exchange rows.
      {"exchange", {{1, 0}, {0.5, 0.5}}, {1, 0}},
      {"three states", {{0.9, 0.075, 0.025}, {0.15, 0.8, 0.05}, {0.25, 0.25, 0.5}}, {0.625, 0.3125, 0.0625}},
      {"cycle", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.P.size());
    const arrays A = BalanceSystem(Matrix(c.P), n);
    const arrays before = A;
    arraysd s;
    MarkovSteadyState(n + 1, n + 1, A, s);
    ASSERT_GE(s.size(), static_cast<std::size_t>(n + 2));
    for (int j = 1; j <= n; ++j) EXPECT_NEAR(s[j], c.steady[j - 1], 1e-6) << j;
    EXPECT_FLOAT_EQ(s[n + 1], 0);
    EXPECT_EQ(A, before);  // only read
  }
}

TEST(MarkovSteadyStateTest, SnapsWithinItsTolerance) {
  // The pivot row scaled by 1 / 3: 1 + 1e-10 becomes 1; what is left of the
  // other row, 2e-10 and 5e-10, becomes 0, so column 2 has no pivot (a finer
  // tolerance would pivot on 2e-10 and answer -3 and 5).
  const arrays A = Matrix({{3, 3 + 3e-10, 6}, {1, 1 + 2e-10, 2 + 5e-10}});
  arraysd s(3, 7);
  MarkovSteadyState(2, 3, A, s);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[1], 2);
  EXPECT_EQ(s[2], 0);
  EXPECT_EQ(s[3], 0);  // cleared up to n
}

TEST(MarkovSteadyStateTest, ColumnWithoutPivotIsSkipped) {
  // Column 1 is zero: the reduction goes on with column 2 in row 1.
  const arrays A = Matrix({{0, 2, 4}, {0, 1, 3}});
  arraysd s;
  MarkovSteadyState(2, 3, A, s);
  EXPECT_EQ(s[1], 2);
  EXPECT_EQ(s[2], 1);
}

}  // namespace
}  // namespace numora
