/*
 * Checks frequency grouping, distinct-value counts, standard scores and sampling on inputs small
 * enough to work by hand, with one block compared against scipy. The numeric routines read their
 * data from position 1, so lists go through Pool and matrices are filled from [1][1]. Results are
 * compared exactly where the arithmetic has no rounding to allow for, and within a few units in
 * the last place or 1e-14 elsewhere. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/numeric/distinct_values.h"
#include "analysis/numeric/grouped_frequency.h"
#include "analysis/numeric/sampling.h"
#include "analysis/numeric/standard_scores.h"

namespace numora {
namespace {

// Element 0 is padding and stays 0.0, so an empty list still gives an array of one element.
arrayd Pool(const std::vector<double>& values) {
  arrayd a(values.size() + 1, 0.0);
  std::copy(values.begin(), values.end(), a.begin() + 1);
  return a;
}

// Comparing the counts as one vector also catches a wrong number of groups.
std::vector<std::int32_t> Counts(const GroupedFrequency& t) {
  std::vector<std::int32_t> counts;
  for (const FrequencyGroup& g : t.groups) counts.push_back(g.count);
  return counts;
}

// In the last row the width is 15.9 / 7, about 2.271, so the upper bounds run 2.371, 4.643, 6.914,
// 9.186 and on. That puts 3 in group 2 and 8 in group 4, and 16 must still be counted in group 7
// although it exceeds the rounded bound.
TEST(GroupFrequenciesTest, GroupMembership) {
  struct Case {
    const char* name;
    std::vector<double> sorted;
    std::int32_t k;
    std::vector<std::int32_t> counts;
  };
  const std::vector<Case> cases = {
      // A value on a bound U(i) belongs to group i, the smallest to group 1.
      {"values on the bounds", {0, 1, 2, 3, 4}, 4, {2, 1, 1, 1}},
      {"k = n, distinct values", {1, 2, 3, 4, 5}, 5, {1, 1, 1, 1, 1}},
      {"one group", {-3, 0, 7}, 1, {3}},
      {"all equal", {2, 2, 2}, 3, {3, 0, 0}},
      // 0.1 + 7 * (15.9 / 7) is 15.999999999999998: 16 is above U(7).
      {"last bound rounds below the largest", {0.1, 3, 8, 16}, 7, {1, 1, 0, 1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    const GroupedFrequency t =
        GroupFrequencies(static_cast<std::int32_t>(c.sorted.size()), Pool(c.sorted), c.k);
    EXPECT_EQ(c.counts, Counts(t)) << c.name;
    EXPECT_EQ(static_cast<std::int32_t>(c.sorted.size()), t.total) << c.name;
  }
}

TEST(GroupFrequenciesTest, WorkingOriginSums) {
  // Groups [0,1] (2 values), (1,2], (2,3], (3,4]: the origin is the centre of
  // group 1, so X = 0, 1, 2, 3.
  const GroupedFrequency t = GroupFrequencies(5, Pool({0, 1, 2, 3, 4}), 4);
  EXPECT_EQ(1.0, t.width);
  EXPECT_EQ(0.5, t.origin);
  ASSERT_EQ(4u, t.groups.size());
  EXPECT_EQ(2.0, t.groups[2].lower);
  EXPECT_EQ(2.5, t.groups[2].centre);
  EXPECT_EQ(3.0, t.groups[3].x);
  // Group 4 holds one value at X = 3, so fx is 1 * 3 and fxx is 1 * 9. Over all groups, fx sums to
  // 0 + 1 + 2 + 3 and fxx to 0 + 1 + 4 + 9.
  EXPECT_EQ(3.0, t.groups[3].fx);
  EXPECT_EQ(9.0, t.groups[3].fxx);
  EXPECT_EQ(6.0, t.sum_fx);
  EXPECT_EQ(14.0, t.sum_fxx);
  EXPECT_DOUBLE_EQ(1.7, t.grouped_mean);            // 6 * 1 / 5 + 0.5
  EXPECT_DOUBLE_EQ(std::sqrt(1.36), t.grouped_sd);  // sqrt(14/5 - (6/5)^2) * 1
  // These two come from the raw values, not the groups. The deviation divides by n - 1, 10 / 4 =
  // 2.5, while the grouped one above divides by n.
  EXPECT_DOUBLE_EQ(2.0, t.mean);
  EXPECT_DOUBLE_EQ(std::sqrt(2.5), t.sd);
}

TEST(GroupFrequenciesTest, DegenerateWidthAndSingleValue) {
  // With a width of 0, dividing by it to get X would give 0 / 0, so X must be 0 and the grouped
  // mean falls back to the origin.
  const GroupedFrequency same = GroupFrequencies(3, Pool({2, 2, 2}), 3);
  EXPECT_EQ(0.0, same.width);
  EXPECT_EQ(2.0, same.origin);
  EXPECT_EQ(2.0, same.grouped_mean);
  EXPECT_EQ(0.0, same.grouped_sd);
  for (const FrequencyGroup& g : same.groups) EXPECT_EQ(0.0, g.x);

  const GroupedFrequency one = GroupFrequencies(1, Pool({-4.5}), 1);
  EXPECT_EQ(-4.5, one.mean);
  EXPECT_EQ(0.0, one.sd);  // sum of squares not divided for one value
}

// The input must be sorted, since equal values then form one run.
TEST(CountSortedValuesTest, DistinctValuesAndMode) {
  struct Case {
    const char* name;
    std::vector<double> sorted;
    std::vector<ValueCount> values;
    double mode;
    std::int32_t mode_count;
  };
  const std::vector<Case> cases = {
      {"two values", {1, 3}, {{1, 1}, {3, 1}}, 1, 1},
      {"tie goes to the smallest", {1, 1, 2, 2, 3}, {{1, 2}, {2, 2}, {3, 1}}, 1, 2},
      {"longest run", {-1, 0, 0, 0, 5, 5}, {{-1, 1}, {0, 3}, {5, 2}}, 0, 3},
      {"one value", {7}, {{7, 1}}, 7, 1},
      // A first value of 1e38 opens a distinct value like any other.
      {"huge values", {1e38, 1e38, 2e38}, {{1e38, 2}, {2e38, 1}}, 1e38, 2},
  };
  for (const Case& c : cases) {
    const SortedCounts s = CountSortedValues(static_cast<std::int32_t>(c.sorted.size()), Pool(c.sorted));
    EXPECT_EQ(c.values, s.values) << c.name;
    EXPECT_EQ(c.mode, s.mode) << c.name;
    EXPECT_EQ(c.mode_count, s.mode_count) << c.name;
  }
}

TEST(MergeEqualValuesTest, FirstAppearanceOrder) {
  EXPECT_EQ((std::vector<ValueCount>{{3, 3}, {1, 2}, {2, 1}}), MergeEqualValues(6, Pool({3, 1, 3, 2, 1, 3})));
  // 0.0 and -0.0 compare equal, so they merge into one entry.
  EXPECT_EQ((std::vector<ValueCount>{{0, 2}, {0.5, 1}}), MergeEqualValues(3, Pool({0.0, -0.0, 0.5})));
  EXPECT_TRUE(MergeEqualValues(0, Pool({})).empty());
  // Only the first n values count.
  EXPECT_EQ((std::vector<ValueCount>{{4, 2}}), MergeEqualValues(2, Pool({4, 4, 9})));
}

// Mean and deviation are taken over all six cells together, not by row or column, with divisor 5.
TEST(StandardScoresTest, MatchesScipyZscore) {
  arrays x(3, 4);
  const double block[2][3] = {{1.5, -2, 4}, {0, 3.25, 1}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) x[i + 1][j + 1] = block[i][j];
  // scipy.stats.zscore(x, axis=None, ddof=1)
  const double z[2][3] = {{0.0954852477139755, -1.5086669138808135, 1.2413082202816819},
                          {-0.5920085358266484, 0.89756132851137, -0.13367934679956578}};
  const StandardScores s = ComputeStandardScores(2, 3, x);
  EXPECT_DOUBLE_EQ(1.2916666666666667, s.mean);
  EXPECT_DOUBLE_EQ(2.181837910264341, s.sd);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(z[i][j], s.z[i + 1][j + 1], 1e-14) << i << "," << j;
}

// A deviation of 0 must not be divided by: a NaN score would fail the comparison with 0.
TEST(StandardScoresTest, ConstantBlockGivesZeros) {
  arrays x(3, 3);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) x[i][j] = 5;
  const StandardScores s = ComputeStandardScores(2, 2, x);
  EXPECT_EQ(5.0, s.mean);
  EXPECT_EQ(0.0, s.sd);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(0.0, s.z[i][j]);
}

TEST(DrawSampleTest, CopiesTheDrawnPositions) {
  const arrayd pool = Pool({10, 20, 30});
  std::vector<std::int32_t> draws = {2, 0, 0, 1};
  std::size_t next = 0;
  std::vector<std::int32_t> asked;
  // Stands in for the random source: it records the range asked for and replays 0-based draws, so
  // draw 2 picks pool[3] = 30. A repeated draw repeats the value.
  const RandomIndex scripted = [&](std::int32_t n) {
    asked.push_back(n);
    return draws[next++];
  };
  EXPECT_EQ((arrayd{0, 30, 10, 10, 20}), DrawSample(3, pool, 4, scripted));
  EXPECT_EQ((std::vector<std::int32_t>{3, 3, 3, 3}), asked);
  // A size of zero or less leaves only the padding element and must ask for no index, as the four
  // scripted draws are used up.
  EXPECT_EQ(1u, DrawSample(3, pool, 0, scripted).size());
  EXPECT_EQ(1u, DrawSample(3, pool, -5, scripted).size());
}

}  // namespace
}  // namespace numora
