/*
 * Checks the dynamic programs that split units among projects and fill a knapsack, the size limit
 * for the allocation table, and the decision table's summary and regrets. The routines use indices
 * from 1 and write results over their arguments: the best total replaces the amount in t[0][0],
 * and the chosen copies replace the knapsack weights. Inputs are therefore built afresh for each
 * call. Expected values are worked by hand, except for the random knapsacks, which are compared
 * with a full enumeration.
 */
#include "computewin/numeric/allocation_dp.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "computewin/numeric/decision_table.h"

namespace numora {
namespace {

// Return table of `units` rows by the projects' columns, amount in [0][0].
arrays ReturnTable(double amount, const std::vector<std::vector<double>>& rows) {
  // Index 0 is set apart from the data, which start at 1, and one spare row and column follow
  // them.
  arrays t(rows.size() + 2, rows[0].size() + 2);
  t[0][0] = amount;
  for (std::size_t a = 0; a < rows.size(); ++a)
    for (std::size_t j = 0; j < rows[a].size(); ++j) t[a + 1][j + 1] = rows[a][j];
  return t;
}

TEST(AllocateByDPTest, BestSplitAndTies) {
  // Units 1..4 (rows) for three projects (columns). 17 is reached by 2+2+0
  // and 1+2+1; the last project takes the larger share of each tie.
  const std::vector<std::vector<double>> returns = {{3, 5, 4}, {7, 10, 6}, {9, 11, 11}, {12, 11, 12}};
  // With 2 units, giving both to the second project yields 10, against 3 + 5 = 8 or 5 + 4 = 9 for
  // a split. With 6 units, 1 + 2 + 3 yields 3 + 10 + 11 = 24.
  struct Case {
    double amount;
    double best;
    std::vector<int> alloc;
  } cases[] = {
      {4, 17, {1, 2, 1}},
      {4.9, 17, {1, 2, 1}},  // the integer part is allocated
      {1, 5, {0, 1, 0}},
      {2, 10, {0, 2, 0}},
      // More units than rows: a project's return beyond the table is 0.
      {6, 24, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    arrays t = ReturnTable(c.amount, returns);
    // Filled with -1 so that a project given nothing must have its 0 written by the routine.
    arrayi alloc(5, -1);
    AllocateByDP(4, 3, t, alloc);
    EXPECT_EQ(t[0][0], c.best) << c.amount;
    EXPECT_EQ(std::vector<int>(alloc.begin() + 1, alloc.begin() + 4), c.alloc) << c.amount;
  }
}

TEST(AllocateByDPTest, AmountBelowOneAllocatesNothing) {
  for (double amount : {0.5, 0.0, -3.0}) {
    arrays t = ReturnTable(amount, {{3, 5}, {7, 10}});
    // The 9s show that the entries are cleared even when there is nothing to allocate.
    arrayi alloc(4, 9);
    AllocateByDP(2, 2, t, alloc);
    EXPECT_EQ(t[0][0], 0) << amount;
    EXPECT_EQ(alloc[1], 0);
    EXPECT_EQ(alloc[2], 0);
  }
}

struct Item {
  int weight, count;
  double value;
};

// Copies the items into arrays counted from 1 and returns the best value, with the copies taken of
// each item in `chosen`. The zero-one routine receives no counts, so callers give such items a
// count of 1.
double Knapsack(const std::vector<Item>& items, double capacity, std::vector<int>& chosen,
                bool zero_one = false) {
  const int n = static_cast<int>(items.size());
  arrayi weights(n + 2), counts(n + 2);
  arrayd values(n + 2);
  for (int i = 1; i <= n; ++i) {
    weights[i] = items[i - 1].weight;
    counts[i] = items[i - 1].count;
    values[i] = items[i - 1].value;
  }
  const double best = zero_one ? KnapsackZeroOneByDP(n, weights, values, capacity)
                               : KnapsackByDP(n, weights, counts, values, capacity);
  // After the call the weights array holds the number of copies of each item, no longer the
  // weights.
  chosen.assign(weights.begin() + 1, weights.begin() + 1 + n);
  return best;
}

// In "repeated items", two of weight 2 and one of weight 3 fill the capacity 7 and are worth 2 * 3
// + 5 = 11. In "zero-one", the items worth 40 and 50 weigh 7 together and beat 40 + 30 at weight
// 10.
TEST(KnapsackTest, KnownOptima) {
  struct Case {
    const char* name;
    std::vector<Item> items;
    double capacity;
    bool zero_one;
    double best;
    std::vector<int> chosen;
  } cases[] = {
      {"one item fits", {{10, 1, 5}}, 100, false, 5, {1}},
      {"repeated items", {{2, 10, 3}, {3, 10, 5}}, 7, false, 11, {2, 1}},
      {"counts limit the copies", {{2, 1, 3}, {3, 1, 5}}, 7, false, 8, {1, 1}},
      {"zero-one", {{5, 1, 10}, {4, 1, 40}, {6, 1, 30}, {3, 1, 50}}, 10, true, 90, {0, 1, 0, 1}},
      {"nothing fits", {{5, 3, 10}}, 4, false, 0, {0}},
      {"capacity below one", {{1, 3, 10}}, 0.5, false, 0, {0}},
      {"negative capacity", {{1, 1, 10}}, -4, true, 0, {0}},
      // A worthless item is never reported beyond its count.
      {"worthless item", {{1, 1, 5}, {2, 1, 0}}, 10, false, 5, {1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<int> chosen;
    EXPECT_EQ(Knapsack(c.items, c.capacity, chosen, c.zero_one), c.best) << c.name;
    EXPECT_EQ(chosen, c.chosen) << c.name;
  }
}

// Best value over every choice of copies, by enumeration.
double BruteForce(const std::vector<Item>& items, int capacity, std::size_t i = 0) {
  if (i == items.size()) return 0;
  // Taking 0 copies fits whenever the capacity is not negative, so this start value is always
  // replaced. A negative capacity would return it.
  double best = -1e300;
  for (int k = 0; k <= items[i].count && k * items[i].weight <= capacity; ++k)
    best = std::max(best, k * items[i].value + BruteForce(items, capacity - k * items[i].weight, i + 1));
  return best;
}

TEST(KnapsackTest, RandomInstancesMatchEnumeration) {
  // The fixed seed repeats the same instances on every run.
  std::mt19937 gen(17);
  auto draw = [&gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  for (int round = 0; round < 300; ++round) {
    const bool zero_one = round % 3 == 0;
    std::vector<Item> items(draw(1, 5));
    // Counts of 0 and values down to -2 are drawn too, so the best choice may leave items out or
    // be empty.
    for (Item& it : items) it = {draw(1, 6), zero_one ? 1 : draw(0, 3), static_cast<double>(draw(-2, 9))};
    const int capacity = draw(0, 15);
    std::vector<int> chosen;
    const double best = Knapsack(items, capacity, chosen, zero_one);
    // The values are small whole numbers, which double holds exactly, so no tolerance is needed.
    ASSERT_EQ(best, BruteForce(items, capacity)) << "round " << round;
    // Several choices can share the best value, so the reported one is not compared with a fixed
    // answer. It has to respect the counts and the capacity and add up to the reported value.
    double value = 0;
    int weight = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      ASSERT_GE(chosen[i], 0);
      ASSERT_LE(chosen[i], items[i].count) << "round " << round << " item " << i;
      value += chosen[i] * items[i].value;
      weight += chosen[i] * items[i].weight;
    }
    EXPECT_LE(weight, capacity) << "round " << round;
    EXPECT_EQ(value, best) << "round " << round;
  }
}

TEST(AllocationFitsTest, RefusesTablesTooLargeToCompute) {
  EXPECT_TRUE(AllocationFits(100, 1000));
  EXPECT_TRUE(AllocationFits(10000, 40));
  EXPECT_FALSE(AllocationFits(1e5, 100));
  EXPECT_FALSE(AllocationFits(3e9, 1));  // beyond a 32-bit count of units
  EXPECT_FALSE(AllocationFits(std::numeric_limits<double>::infinity(), 1));
  // NaN compares false with every limit, so a test that only looked for too large a value would
  // let it through.
  EXPECT_FALSE(AllocationFits(std::numeric_limits<double>::quiet_NaN(), 1));
}

TEST(DecisionTableTest, SummaryAndRegrets) {
  int m = 3, n = 4;
  arrays p(5, 6), regret(5, 6);
  const double payoffs[3][4] = {{4, -2, 7, 1}, {3, 3, 3, 3}, {-5, 10, 0, 2}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) p[i + 1][j + 1] = payoffs[i][j];
  // The first three columns of p become each row's minimum, maximum and mean, e.g. -2, 7 and (4 -
  // 2 + 7 + 1) / 4 = 2.5 for the first row.
  DecisionTable(m, n, p, regret);
  const double summary[3][3] = {{-2, 7, 2.5}, {3, 3, 3}, {-5, 10, 1.75}};
  // Column maxima 4, 10, 7, 3.
  const double regrets[3][5] = {{12, 0, 12, 0, 2}, {7, 1, 7, 4, 0}, {9, 9, 0, 7, 1}};
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p[i + 1][k + 1], summary[i][k]) << i << "," << k;
    for (int j = 0; j <= 4; ++j) EXPECT_EQ(regret[i + 1][j], regrets[i][j]) << i << "," << j;
  }
}

}  // namespace
}  // namespace numora
