// The snake-ordered grid: its side and total, the digit order, the walk
// index and the point formulas.
#include "extensions/opt/snake_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "extensions/opt/walk_lattice.h"

namespace numora::qnopt {
namespace {

TEST(SnakeGrid, SideFromTheRequestedTotal) {
  struct Case {
    int64_t m;
    int32_t n;
    int64_t side;
  };
  const Case cases[] = {
      {11, 1, 11}, {9, 2, 4},
      {25, 2, 5},  // 5^2 comes out just below 5
      {10, 2, 4},  {1000, 3, 10},
      {12, 4, 2},  {10'000'000'000, 2, 100'001},
      {22, 1, 22}, {INT64_MAX, 1, INT64_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(GridSide(c.m, c.n), c.side) << c.m << " " << c.n;
}

TEST(SnakeGrid, TotalReportsOverflow) {
  EXPECT_EQ(GridTotal(4, 2), 16);
  EXPECT_EQ(GridTotal(3037000499, 2), int64_t{3037000499} * 3037000499);
  EXPECT_FALSE(GridTotal(3037000500, 2));
  EXPECT_FALSE(GridTotal(2, 64));
  EXPECT_EQ(GridTotal(2, 62), int64_t{1} << 62);
}

TEST(SnakeGrid, WalkGridTakesTheLargerCountAndThreeValuesAtLeast) {
  struct Case {
    int64_t requested, steps;
    int32_t n;
    int64_t least_side;  // the side the requested count asks for
  };
  const Case cases[] = {
      {9, 3, 2, 4},      // the requested points decide
      {3, 1000, 3, 10},  // the steps decide
      {3, 3, 5, 3},      // never fewer than 3 values per variable
      {11, 11, 1, 11},   // one variable: the side is the count itself
      {10'000'000'000, 1000, 2, 100'001},
      {10'000'000'000, 999, 4, 317},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.requested << " " << c.steps << " " << c.n);
    const auto grid = WalkGridFor(c.requested, c.steps, c.n);
    ASSERT_TRUE(grid);
    EXPECT_GE(grid->side, c.least_side);
    EXPECT_EQ(grid->total, *GridTotal(grid->side, c.n));
    if (c.n == 1) {
      EXPECT_EQ(grid->side, c.least_side);
    } else {
      // Raised by less than one walk length, to the lattice's remainder.
      EXPECT_LT(grid->side, c.least_side + c.steps);
      EXPECT_EQ(grid->side % c.steps, WalkLatticeMultiplier(c.steps, c.n) % c.steps);
    }
  }
  EXPECT_FALSE(WalkGridFor(3, 3, 64));  // 3^64 does not fit
  // Where the raised side would not fit, the next one down is taken.
  const auto largest = WalkGridFor(int64_t{3037000499} * 3037000499, 1000, 2);
  ASSERT_TRUE(largest);
  EXPECT_LE(largest->side, 3037000499);
  EXPECT_EQ(largest->side % 1000, WalkLatticeMultiplier(1000, 2));
}

TEST(SnakeGrid, AWalkSpreadsOverTheWholeGrid) {
  // Every pair of variables, cut into 5 x 5 blocks of the grid: each block
  // holds points of the walk. (With the grid's bare side for 10^10 points,
  // 100001 = 1 mod 1000, the walk of 1000 steps in two variables took only
  // points whose two digits are equal: the diagonal.)
  struct Case {
    int64_t requested, steps;
    int32_t n;
  };
  const Case cases[] = {
      {10'000'000'000, 1000, 2},
      {10'000'000'000, 100, 2},
      {10'000'000'000, 10000, 2},
      {10'000'000'000, 999, 2},
      {10'000'000'000, 1000, 3},
      {10'000'000'000, 1000, 4},
      {1000, 1000, 2},
      {100, 300, 3},
  };
  constexpr int kBlocks = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.requested << " " << c.steps << " " << c.n);
    const auto grid = WalkGridFor(c.requested, c.steps, c.n);
    ASSERT_TRUE(grid);
    std::vector<int64_t> digits(static_cast<size_t>(c.n));
    std::set<std::vector<int>> blocks;  // (variable i, variable j, block of i, block of j)
    for (int64_t k = 0; k < c.steps; ++k) {
      const int64_t idx = WalkStepIndex(k, c.steps, grid->total);
      ASSERT_GE(idx, 0);
      ASSERT_LT(idx, grid->total);
      SnakeDigits(idx, grid->side, c.n, digits.data());
      for (int i = 0; i < c.n; ++i)
        for (int j = i + 1; j < c.n; ++j)
          blocks.insert({i, j, static_cast<int>(digits[i] * kBlocks / grid->side),
                         static_cast<int>(digits[j] * kBlocks / grid->side)});
    }
    EXPECT_EQ(blocks.size(), static_cast<size_t>(c.n * (c.n - 1) / 2 * kBlocks * kBlocks));
  }
}

TEST(SnakeGrid, WalkStepIndexIsExact) {
  EXPECT_EQ(WalkStepIndex(0, 1000, 999), 0);
  EXPECT_EQ(WalkStepIndex(15, 22, 22), 15);  // no rounding below the integer
  EXPECT_EQ(WalkStepIndex(999, 1000, INT64_MAX),
            static_cast<int64_t>(static_cast<__int128>(999) * INT64_MAX / 1000));
  EXPECT_EQ(WalkStepIndex(1, 3, 9'000'000'000'000'000'001), 3'000'000'000'000'000'000);
}

TEST(SnakeGrid, ConsecutiveNumbersAreNeighbours) {
  std::vector<std::pair<int64_t, int64_t>> order;
  for (int64_t idx = 0; idx < 9; ++idx) {
    int64_t d[2];
    SnakeDigits(idx, 3, 2, d);
    order.emplace_back(d[0], d[1]);
  }
  const std::vector<std::pair<int64_t, int64_t>> expected = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1},
                                                             {0, 1}, {0, 2}, {1, 2}, {2, 2}};
  EXPECT_EQ(order, expected);

  // Every point once, each step changes one digit by one: 5 values, 3 variables.
  std::set<std::vector<int64_t>> seen;
  std::vector<int64_t> previous;
  for (int64_t idx = 0; idx < 125; ++idx) {
    std::vector<int64_t> d(3);
    SnakeDigits(idx, 5, 3, d.data());
    if (!previous.empty()) {
      int64_t distance = 0;
      for (int j = 0; j < 3; ++j) distance += std::llabs(d[j] - previous[j]);
      EXPECT_EQ(distance, 1) << idx;
    }
    seen.insert(d);
    previous = d;
  }
  EXPECT_EQ(seen.size(), 125u);
}

TEST(SnakeGrid, WalkIndexDividesFirst) {
  EXPECT_EQ(WalkIndex(15, 22, 22), 14);  // 15/22 * 22 lies just below 15
  EXPECT_EQ(WalkIndex(5, 11, 11), 5);
  EXPECT_EQ(WalkIndex(0, 9, 16), 0);
  EXPECT_EQ(WalkIndex(8, 9, 16), 14);
  EXPECT_EQ(WalkIndex(999, 1000, INT64_MAX), static_cast<int64_t>(0.999 * 9223372036854775807.0));
  EXPECT_EQ(WalkIndex(1, 1, INT64_MAX), INT64_MAX - 1);  // never past the last point
}

TEST(SnakeGrid, PointFormulas) {
  EXPECT_EQ(RelativeGridValue(2, 1, 5, 11), 2);  // the centre itself
  EXPECT_EQ(RelativeGridValue(2, 1, 0, 11), 0);
  EXPECT_EQ(RelativeGridValue(2, 1, 10, 11), 4);
  EXPECT_EQ(RelativeGridValue(-3, 2, 0, 4), 3);

  const Interval cut = RangeInterval(1, 1, 64, -2, 10);
  EXPECT_EQ(cut.a, -2);
  EXPECT_EQ(cut.b, 10);
  const Interval around_zero = RangeInterval(0, 1e-6, 64, -1e20, 1e20);
  EXPECT_DOUBLE_EQ(around_zero.a, -64e-6);
  EXPECT_DOUBLE_EQ(around_zero.b, 64e-6);
  EXPECT_EQ(RangeGridValue({-2, 10}, 0, 4), -2);
  EXPECT_EQ(RangeGridValue({-2, 10}, 2, 4), 6);
  EXPECT_EQ(RangeGridValue({-2, 10}, 3, 4), 10);
}

}  // namespace
}  // namespace numora::qnopt
