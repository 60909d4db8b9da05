/*
 * Checks the descriptive statistics in their per-row and pooled forms against reference values,
 * and then the sorting and dot product routines by themselves. Arrays are 1-based: data start at
 * index 1, and element 0 is padding that must not change. The per-row form overwrites the front of
 * its input array with the results, so the helpers give each run its own copy. The two forms see
 * the data in opposite orders, which shows only in the mode when several values are equally
 * frequent.
 */
#include "analysis/numeric/descriptive_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/analysis/numeric/statistics_reference.h"

namespace numora {
namespace {

// Moves the values up to index 1 and makes the array long enough for the results as well as the
// data: a single value still gets kStatItems + 1 elements, because the statistics are written back
// into the same array.
arraydd LongPool(const std::vector<double>& values) {
  arraydd a(std::max<std::size_t>(values.size() + 1, kStatItems + 1), 0.0L);
  std::copy(values.begin(), values.end(), a.begin() + 1);
  return a;
}

StatisticsVector RowColumnStatistics(const std::vector<double>& values) {
  arraydd a = LongPool(values);
  DescriptiveStats(static_cast<std::int32_t>(values.size()), a);
  // Starts from zeros, so s[0], which no statistic uses, has a defined value. The results are read
  // from a after the call, where they have replaced the data.
  StatisticsVector s{};
  for (int i = 1; i <= kStatItems; ++i) s[i] = static_cast<double>(a[i]);
  return s;
}

// The pooled form returns its statistics instead of leaving them in the array, so nothing is
// copied back here.
StatisticsVector PoolStatistics(const std::vector<double>& values) {
  arraydd a = LongPool(values);
  return PooledStatistics(static_cast<std::int32_t>(values.size()), a);
}

void ExpectClose(double expected, double actual, const std::string& what) {
  // The tolerance is relative above 1 and absolute below it: 1.2e-10 for a variance of 124, but
  // 1e-12 for an expected 0, where a purely relative bound would demand an exact match.
  EXPECT_NEAR(expected, actual, 1e-12 * std::max(1.0, std::fabs(expected))) << what;
}

// Reference values from numpy 1.24 / scipy 1.10: mean, np.median, the sample
// variance (ddof=1), scipy.stats.sem, scipy.stats.skew and kurtosis with
// bias=False; the weighted and harmonic items from their numpy formulas.
struct NumpyCase {
  const char* name;
  std::vector<double> values;
  // Keyed by item number, and kept apart from the mode because both forms must agree on these
  // values.
  std::map<int, double> items;  // items 1..17 except the mode
  // The first of the longest runs in sorted order wins. For 1 1 3 3 2, descending order meets the
  // 3s first and gives 3, ascending order gives 1.
  double mode_descending;
  double mode_ascending;
};

const std::vector<NumpyCase>& NumpyCases() {
  // The weighted items use |x| as the weight. For "mixed" the weighted mean is the sum of x*|x|
  // over the sum of |x|, 103.3125 / 29.75 = 3.4727. The harmonic mean keeps the signs, so -1 and
  // -3 reduce the sum of reciprocals. Mean and mean deviation are both 2.175 by coincidence: the
  // absolute deviations happen to add up to 21.75, like the values.
  static const std::vector<NumpyCase> cases = {
      {"mixed",
       {2.5, -1.0, 4.0, 4.0, 0.5, 7.25, -3.0, 4.0, 1.5, 2.0},
       {{kStatCount, 10},
        {kStatSum, 21.75},
        {kStatMean, 2.1749999999999998},
        {kStatMedian, 2.25},
        {kStatWeightedMean, 3.4726890756302522},
        {kStatHarmonicMean, 3.203829865586449},
        {kStatGeometricMean, 2.3537864059645064},
        {kStatMeanDeviation, 2.1749999999999998},
        {kStatRange, 10.25},
        {kStatWeightedDeviation, 2.702731092436975},
        {kStatVariance, 8.4451388888888879},
        {kStatStdDev, 2.9060521139320414},
        {kStatStdError, 0.91897436791723874},
        {kStatVariation, 1.3361159144515133},
        {kStatSkewness, -0.15069820847300275},
        {kStatKurtosis, 0.32304864488654861}},
       4.0,
       4.0},
      {"skewed",
       {1, 2, 2, 3, 5, 8, 13, 21, 34},
       {{kStatCount, 9},
        {kStatSum, 89},
        {kStatMean, 9.8888888888888893},
        {kStatMedian, 5},
        {kStatWeightedMean, 21.04494382022472},
        {kStatHarmonicMean, 3.2002421117353324},
        {kStatGeometricMean, 5.4798006016888277},
        {kStatMeanDeviation, 8.518518518518519},
        {kStatRange, 33},
        {kStatWeightedDeviation, 13.418227215980025},
        {kStatVariance, 124.11111111111111},
        {kStatStdDev, 11.140516644712269},
        {kStatStdError, 3.7135055482374231},
        {kStatVariation, 1.1265690989034878},
        {kStatSkewness, 1.544068441115265},
        {kStatKurtosis, 1.8647560753177608}},
       2.0,
       2.0},
      {"all values differ",
       {12.5, 14.25, 9.75, 11.0, 15.5, 13.0, 10.25, 16.75},
       {{kStatCount, 8},
        {kStatSum, 103},
        {kStatMean, 12.875},
        {kStatMedian, 12.75},
        {kStatWeightedMean, 13.303398058252426},
        {kStatHarmonicMean, 12.454263543009436},
        {kStatGeometricMean, 12.662427978239243},
        {kStatMeanDeviation, 2},
        {kStatRange, 7},
        {kStatWeightedDeviation, 2.0339805825242721},
        {kStatVariance, 6.3035714285714279},
        {kStatStdDev, 2.5106914244031322},
        {kStatStdError, 0.88766346583118338},
        {kStatVariation, 0.19500515917694231},
        {kStatSkewness, 0.28433642338175413},
        {kStatKurtosis, -1.1745893153785039}},
       16.75,  // all differ: the largest first in descending order
       9.75},  // ... and the smallest first in ascending order
  };
  return cases;
}

TEST(DescriptiveStatsTest, MatchesNumpyAndScipy) {
  for (const NumpyCase& c : NumpyCases()) {
    const StatisticsVector rows = RowColumnStatistics(c.values);
    const StatisticsVector pool = PoolStatistics(c.values);
    for (const auto& [item, expected] : c.items) {
      ExpectClose(expected, rows[item], std::string(c.name) + " per row, " + kStatLabels[item]);
      ExpectClose(expected, pool[item], std::string(c.name) + " pooled, " + kStatLabels[item]);
    }
    // Compared exactly: a mode is one of the input values, and a double survives the trip through
    // long double and back unchanged.
    EXPECT_EQ(c.mode_descending, rows[kStatMode]) << c.name;
    EXPECT_EQ(c.mode_ascending, pool[kStatMode]) << c.name;
  }
}

TEST(DescriptiveStatsTest, HardPoolsMatchNumpyAndScipy) {
  for (const statistics_reference::PoolCase& c : statistics_reference::kPoolCases) {
    SCOPED_TRACE(c.name);
    const StatisticsVector rows = RowColumnStatistics(c.values);
    const StatisticsVector pool = PoolStatistics(c.values);
    for (int item = 1; item <= kStatItems; ++item) {
      // The mode depends on the sorting direction, so it has its own two expected values below.
      if (item == kStatMode) continue;
      const double expected = c.items[item];
      // The tolerance is purely relative and set per case, so an expected value of 0 would require
      // an exact 0.
      EXPECT_NEAR(rows[item], expected, c.tolerance * std::fabs(expected)) << "per row, " << kStatLabels[item];
      EXPECT_NEAR(pool[item], expected, c.tolerance * std::fabs(expected)) << "pooled, " << kStatLabels[item];
    }
    EXPECT_EQ(rows[kStatMode], c.mode_descending);
    EXPECT_EQ(pool[kStatMode], c.mode_ascending);
  }
}

// Edge cases: the checked items hold for both the per-row routine and the
// pooled one unless a mode is given separately.
struct EdgeCase {
  const char* name;
  std::vector<double> values;
  std::map<int, double> items;
  double mode_descending;
  double mode_ascending;
};

TEST(DescriptiveStatsTest, EdgeCases) {
  // Most of these cases would divide by zero if the formula were applied blindly, and the expected
  // result is then 0. One value leaves n - 1 = 0 for the variance, three values leave n - 3 = 0
  // for the kurtosis, and a mean of 0 leaves the variation undefined. A zero among the data adds
  // nothing to the sum of reciprocals but still counts in n. In "longer run later" the three 1s
  // must beat the two 9s that descending order meets first.
  const std::vector<EdgeCase> cases = {
      {"one value",
       {5.5},
       {{kStatCount, 1},
        {kStatSum, 5.5},
        {kStatMean, 5.5},
        {kStatMedian, 5.5},
        {kStatWeightedMean, 5.5},
        {kStatHarmonicMean, 5.5},
        {kStatGeometricMean, 5.5},
        {kStatRange, 0},
        {kStatVariance, 0},
        {kStatStdDev, 0},
        {kStatStdError, 0},
        {kStatVariation, 0},
        {kStatSkewness, 0},
        {kStatKurtosis, 0}},
       5.5,
       5.5},
      {"all equal",
       {2, 2, 2, 2, 2},
       {{kStatMean, 2},
        {kStatRange, 0},
        {kStatMeanDeviation, 0},
        {kStatStdDev, 0},
        {kStatVariation, 0},
        {kStatSkewness, 0},
        {kStatKurtosis, 0}},
       2,
       2},
      {"two values",
       {1, 3},
       {{kStatMedian, 2}, {kStatRange, 2}, {kStatSkewness, 0}, {kStatKurtosis, 0}},
       3,
       1},
      {"three values: no kurtosis", {1, 2, 4}, {{kStatKurtosis, 0}}, 4, 1},
      {"negatives",
       {-5, -3},
       {{kStatSum, -8}, {kStatMean, -4}, {kStatMedian, -4}, {kStatRange, 2}, {kStatWeightedMean, -4.25}},
       -3,
       -5},
      {"zeros",
       {0, 2, 4},
       {{kStatHarmonicMean, 4}, {kStatGeometricMean, 0}, {kStatMedian, 2}},  // (1/2 + 1/4) / 3 = 1/4
       4,
       0},
      {"mean zero", {-1, 1}, {{kStatMean, 0}, {kStatVariation, 0}, {kStatWeightedMean, 0}}, 1, -1},
      {"only zeros",
       {0, 0, 0},
       {{kStatWeightedMean, 0}, {kStatHarmonicMean, 0}, {kStatWeightedDeviation, 0}, {kStatVariation, 0}},
       0,
       0},
      {"tied modes", {1, 1, 3, 3, 2}, {{kStatMedian, 2}}, 3, 1},
      {"longer run later", {7, 1, 1, 1, 9, 9}, {{kStatMedian, 4}}, 1, 1},
  };
  for (const EdgeCase& c : cases) {
    const StatisticsVector rows = RowColumnStatistics(c.values);
    const StatisticsVector pool = PoolStatistics(c.values);
    for (const auto& [item, expected] : c.items) {
      ExpectClose(expected, rows[item], std::string(c.name) + " per row, " + kStatLabels[item]);
      ExpectClose(expected, pool[item], std::string(c.name) + " pooled, " + kStatLabels[item]);
    }
    EXPECT_EQ(c.mode_descending, rows[kStatMode]) << c.name;
    EXPECT_EQ(c.mode_ascending, pool[kStatMode]) << c.name;
  }
}

// From n = 26,756 on, 3(n-1)^2 no longer fits a 32-bit integer.
TEST(DescriptiveStatsTest, KurtosisOfLargePoolMatchesScipy) {
  std::vector<double> values;
  // A fixed formula instead of random numbers, so the reference values stay valid. For n = 30000,
  // 3(n-1)^2 is 2,699,820,003, above the 32-bit limit of 2,147,483,647.
  for (int i = 1; i <= 30000; ++i) values.push_back(((i * 7919) % 1000) / 10.0 + (i % 7) * 0.5);
  for (const StatisticsVector& s : {RowColumnStatistics(values), PoolStatistics(values)}) {
    EXPECT_NEAR(51.450000000000003, s[kStatMean], 1e-9);
    EXPECT_NEAR(834.36554551818404, s[kStatVariance], 1e-8);
    // The skewness is almost 0, so an absolute bound is used; 1e-9 still fixes about three digits
    // of it.
    EXPECT_NEAR(4.1579245971812445e-06, s[kStatSkewness], 1e-9);
    EXPECT_NEAR(-1.1971230256354835, s[kStatKurtosis], 1e-9);
  }
}

// Cells read as 80-bit reals: 0.1 stays equal to 0.1 while being sorted.
TEST(DescriptiveStatsTest, ModeSurvivesSortingOf80BitValues) {
  arraydd a(kStatItems + 1, 0.0L);
  // The L suffix matters: 0.1L and 0.1 are different numbers in 80 bits. If sorting passed one of
  // the two through a 64-bit variable they would no longer be equal, each value would occur once,
  // and 0.5, first in descending order, would become the mode.
  a[1] = 0.1L;
  a[2] = 0.5L;
  a[3] = 0.1L;
  DescriptiveStats(3, a);
  EXPECT_NEAR(0.1, static_cast<double>(a[kStatMode]), 1e-15);
  EXPECT_NEAR(0.1, static_cast<double>(a[kStatMedian]), 1e-15);
}

// Factors of the geometric mean whose values a 64-bit real cannot hold.
TEST(DescriptiveStatsTest, GeometricMeanOfExtendedMagnitudes) {
  arraydd a(kStatItems + 1, 0.0L);
  // As 64-bit reals these would turn into 0 and infinity. In 80 bits their product is 4 and its
  // square root 2.
  a[1] = 1e-400L;
  a[2] = 4e400L;
  DescriptiveStats(2, a);
  EXPECT_NEAR(2.0, static_cast<double>(a[kStatGeometricMean]), 1e-14);
}

TEST(DescriptiveStatsTest, DataOfTinyRangeKeepTheirSkewnessAndKurtosis) {
  // The same pools times 2^-400 (about 4e-121): every statistic scales by
  // the power of 2 it carries, skewness and kurtosis not at all, though the
  // deviations' fourth powers lie far below the range of a 64-bit real.
  const std::vector<long double> pools[] = {
      {1, 2, 4, 7, 11, 3, 3, 5.5L},
      {3, 3 + 0x1p-40L, 3 + 0x3p-40L, 3 + 0x7p-40L, 3 + 0x2p-40L},  // a range of 6e-12 around 3
  };
  for (const std::vector<long double>& values : pools) {
    const int n = static_cast<int>(values.size());
    // The 18 extra elements leave room for index 0 and the 17 statistics however short the pool
    // is.
    arraydd plain(n + 18, 0.0L), tiny(n + 18, 0.0L);
    for (int i = 0; i < n; ++i) {
      plain[i + 1] = values[i];
      // ldexp changes only the exponent, so the scaled values have exactly the same digits as the
      // plain ones.
      tiny[i + 1] = std::ldexp(values[i], -400);
    }
    DescriptiveStats(n, plain);
    DescriptiveStats(n, tiny);
    // Guards the comparison below: a kurtosis given up as 0 in both runs would match without
    // proving anything.
    ASSERT_NE(plain[kStatKurtosis], 0);
    // The power of the data's unit in each statistic, by item number with index 0 unused: 0 for
    // the count, 2 for the variance, 0 again for variation, skewness and kurtosis, and 1 for the
    // rest. The variance therefore scales by 2^-800.
    const int power[kStatItems + 1] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 0, 0, 0};
    for (int item = 2; item <= kStatItems; ++item) {
      const long double scaled = std::ldexp(plain[item], -400 * power[item]);
      // The n-th roots of the geometric mean do not scale exactly.
      if (item == kStatGeometricMean)
        EXPECT_NEAR(static_cast<double>(tiny[item] / scaled), 1.0, 1e-13);
      else
        EXPECT_EQ(tiny[item], scaled) << kStatLabels[item];
    }
  }
}

TEST(DescriptiveStatsTest, WritesOnlyTheStatisticsVector) {
  // With 25 values the data reach beyond the 17 results, and the 77 right after them shows any
  // write past the end.
  arraydd a(30, 0.0L);
  for (int i = 1; i <= 25; ++i) a[i] = i;
  a[26] = 77;
  DescriptiveStats(25, a);
  EXPECT_EQ(25, a[kStatCount]);
  EXPECT_EQ(13, a[kStatMedian]);
  EXPECT_EQ(0, a[0]);
  EXPECT_EQ(77, a[26]);
}

TEST(QuickSortDoublesTest, SortsTheRangeWhateverThePivots) {
  std::mt19937 gen(11);
  // Each source returns an index from 0 to n - 1 for a range of n elements. Always taking the
  // first or last one forces the most uneven splits on sorted and reversed pools, which random
  // pivots would rarely show.
  const std::vector<std::pair<const char*, RandomIndex>> sources = {
      {"first", [](std::int32_t) { return 0; }},
      {"last", [](std::int32_t n) { return n - 1; }},
      {"middle", [](std::int32_t n) { return n / 2; }},
      {"random", [&](std::int32_t n) { return static_cast<std::int32_t>(gen() % n); }},
  };
  std::vector<std::vector<double>> pools = {
      {3},
      {2, 1},
      {5, -1, 3, 3, 0, -7.5, 3, 12, 0, 1},
      {1, 2, 3, 4, 5, 6, 7, 8},
      {8, 7, 6, 5, 4, 3, 2, 1},
      {4, 4, 4, 4, 4, 4},
  };
  std::vector<double> big;
  // Only 101 different values, from -50 to 50, so each occurs about 20 times and the partitioning
  // has to cope with many elements equal to the pivot.
  for (int i = 0; i < 2000; ++i) big.push_back(static_cast<double>((i * 37) % 101) - 50);
  pools.push_back(big);

  for (const auto& [name, source] : sources) {
    for (const std::vector<double>& pool : pools) {
      const int n = static_cast<int>(pool.size());
      arrayd a(n + 2);
      // The guards are in the wrong order on purpose: a huge value in front and a hugely negative
      // one behind would both move if an ascending sort touched them.
      a[0] = 1e300;  // outside the range: must stay where it is
      a[n + 1] = -1e300;
      std::copy(pool.begin(), pool.end(), a.begin() + 1);
      QuickSortDoubles(1, n, a, source);
      std::vector<double> expected = pool;
      std::sort(expected.begin(), expected.end());
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), a.begin() + 1)) << name << " n=" << n;
      EXPECT_EQ(1e300, a[0]);
      EXPECT_EQ(-1e300, a[n + 1]);
    }
  }
}

TEST(QuickSortDoublesTest, SortsAnInnerRangeOnly) {
  arrayd a = {9, 8, 7, 6, 5, 4, 3};
  // Indexes 2 to 5 hold 7 6 5 4 and become 4 5 6 7, while 9 8 in front and 3 behind stay although
  // they are out of order.
  QuickSortDoubles(2, 5, a, [](std::int32_t n) { return n - 1; });
  EXPECT_EQ((arrayd{9, 8, 4, 5, 6, 7, 3}), a);
}

// The reference order: first largest value exchanged into place.
void ReferenceSelectionSort(std::int32_t n, arraydd& a) {
  for (std::int32_t i = 1; i < n; ++i) {
    std::int32_t k = i;
    for (std::int32_t j = i + 1; j <= n; ++j)
      if (a[j] > a[k]) k = j;
    std::swap(a[i], a[k]);
  }
}

TEST(SortDescendingExtTest, GivesTheSelectionSortOrder) {
  std::mt19937 gen(3);
  for (int n : {1, 2, 3, 17, 500}) {
    arraydd a(n + 2, 0.0L), b;
    // Only 23 different values, from -1.0 to 1.2, so ties are frequent in the longer arrays.
    for (int i = 1; i <= n; ++i) a[i] = static_cast<long double>(gen() % 23) / 10.0L - 1.0L;
    // Larger than all the data, so a sort running one element too far would pull it to the front.
    a[n + 1] = 99;
    b = a;
    SortDescendingExt(n, a);
    ReferenceSelectionSort(n, b);
    EXPECT_EQ(b, a) << "n=" << n;
  }
}

TEST(SortDescendingExtTest, LargePoolsOfEveryMagnitudeGiveTheSelectionSortOrder) {
  // Long pools are sorted by the bytes of their values: signs, zeros of both
  // signs, subnormal and extreme exponents, ties and full 64-bit mantissas.
  std::mt19937_64 gen(5);
  // 1e-4940 lies below the smallest normal 80-bit value and is stored as a subnormal; 1e4900 is
  // close to the upper end of the range.
  const long double specials[] = {0.0L, -0.0L, 1e-4940L, -1e-4940L, 1e4900L, -1e4900L, 1e-300L, 1.0L, -1.0L};
  for (int n : {511, 512, 3000}) {
    arraydd a(n + 2, 0.0L);
    for (int i = 1; i <= n; ++i) {
      // A quarter of the elements are special values, a quarter are wide random ones, and the
      // remaining half come from 50 close values that produce ties.
      switch (gen() % 4) {
        case 0:
          a[i] = specials[gen() % std::size(specials)];
          break;
        case 1:
          // A random 64-bit integer fills the whole mantissa, so values can differ in their lowest
          // bit alone; the shift of -100 to 99 and the random sign spread them over many
          // exponents.
          a[i] = std::ldexp(static_cast<long double>(gen()), static_cast<int>(gen() % 200) - 100) *
                 (gen() % 2 ? 1 : -1);
          break;
        default:
          a[i] = static_cast<long double>(gen() % 50) / 7.0L - 3.0L;
      }
    }
    a[n + 1] = 99;
    arraydd b = a;
    SortDescendingExt(n, a);
    ReferenceSelectionSort(n, b);
    EXPECT_EQ(b, a) << "n=" << n;
  }
}

TEST(SortDescendingExtTest, KeepsAllDigitsOfMovedValues) {
  // Both copies of 0.1L must come out with all their bits: one moved through a 64-bit variable
  // would no longer equal the literal.
  arraydd a = {0, 0.1L, 0.5L, 0.3L, 0.1L};
  SortDescendingExt(4, a);
  EXPECT_EQ((arraydd{0, 0.5L, 0.3L, 0.1L, 0.1L}), a);
}

TEST(VectorDotProductTest, CrossProductSumsMatchNumpy) {
  // X = [[1, 2, -1], [0.5, 3, 2], [4, -2, 1.5], [2, 1, 0]]; numpy X.T @ X.
  const std::vector<arraydd> columns = {{0, 1, 0.5, 4, 2}, {0, 2, 3, -2, 1}, {0, -1, 2, 1.5, 0}};
  const long double xtx[3][3] = {{21.25, -2.5, 6}, {-2.5, 18, 1}, {6, 1, 7.25}};
  // Exact comparison is possible because every entry is a multiple of 0.5, so the products and
  // sums have no rounding: the first is 1 + 0.25 + 16 + 4 = 21.25.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(xtx[i][j], VectorDotProduct(4, columns[i], columns[j])) << i << j;
}

TEST(VectorDotProductTest, AccumulatesIn80Bits) {
  // 1e17 + 1 needs 57 bits, which fit the 64-bit mantissa of an 80-bit real but not the 53 bits of
  // a double. The 1 is added between the large terms, so it survives only if the running sum keeps
  // full precision.
  const arraydd a = {0, 1e17L, 1, -1e17L}, ones = {0, 1, 1, 1};
  EXPECT_EQ(1.0L, VectorDotProduct(3, a, ones));  // a 64-bit sum would lose the 1
  // A length of 0 gives an empty sum, whatever the arrays hold.
  EXPECT_EQ(0.0L, VectorDotProduct(0, a, ones));
}

}  // namespace
}  // namespace numora
