// The pieces of the sampling searches as plain C++: the geometric candidate
// grids and their adaptation, and the list of distinct good points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "extensions/opt/candidate_grid.h"
#include "extensions/opt/point_list.h"
#include "extensions/opt/sampling_search.h"

namespace numora::qnopt {
namespace {

struct GridCase {
  const char* name;
  // Where a range touches or crosses 0, a side that reaches past min0 starts its geometric steps
  // at min0. A range clear of 0 ignores it: 1e-300 to 1e300 keeps 1e-300 as its first candidate.
  double lower, upper, min0;
  // The length of the whole grid, with the ends and any 0 counted in.
  int64_t count;
  std::vector<double> expected;  // empty: only the shape is checked
};

TEST(CandidateGrid, GeometricSpacingAroundZero) {
  // In "both sides" the 7 candidates are three below 0, the 0 and three above. Each side has its
  // own ratio: 100 from -100 to -1e-2, but the square root of 1000, about 31.6, from 1e-2 to 10.
  const std::vector<GridCase> cases = {
      {"positive", 1, 1000, 1e-20, 4, {1, 10, 100, 1000}},
      {"negative", -1000, -1, 1e-20, 4, {-1000, -100, -10, -1}},
      {"from 0", 0, 1, 1e-3, 4, {0, 1e-3, std::pow(10, -1.5), 1}},
      {"from 0, upper below min0", 0, 1e-5, 1e-3, 3, {0, 5e-6, 1e-5}},
      {"up to 0", -1, 0, 1e-2, 3, {-1, -1e-2, 0}},
      {"up to 0, lower within min0", -1e-3, 0, 1e-2, 3, {-1e-3, -1e-3, 0}},
      {"both sides", -100, 10, 1e-2, 7, {-100, -1, -1e-2, 0, 1e-2, std::pow(10, -0.5), 10}},
      {"both sides within min0", -1e-3, 2e-3, 1e-2, 5, {-1e-3, -5e-4, 0, 1e-3, 2e-3}},
      {"below within min0", -1e-3, 100, 1e-2, 5, {-1e-3, 0, 1e-2, 1, 100}},
      {"above within min0", -100, 1e-3, 1e-2, 5, {-100, -1, -1e-2, 0, 1e-3}},
      // Ends whose quotient overflows a double.
      {"from 0 to 1e300", 0, 1e300, 1e-20, 4, {0, 1e-20, 1e140, 1e300}},
      {"both sides to 1e300", -1e300, 1e300, 1e-20, 6, {-1e300, -1e140, -1e-20, 0, 1e-20, 1e300}},
      {"1e-300 to 1e300", 1e-300, 1e300, 1e-20, 3, {1e-300, 1, 1e300}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The count goes before min0 here, the reverse of their order in GridCase.
    const std::vector<double> grid = BuildCandidates(c.lower, c.upper, c.count, c.min0);
    ASSERT_EQ(grid.size(), c.expected.size());
    // The tolerance is relative above 1 and absolute below it, so 1e-20 would pass for 0 here; the
    // default ranges are checked more tightly in the next test.
    for (std::size_t i = 0; i < grid.size(); ++i)
      EXPECT_NEAR(grid[i], c.expected[i], 1e-12 * std::max(1.0, std::fabs(c.expected[i]))) << i;
  }
}

TEST(CandidateGrid, DefaultRangesOfTheSearch) {
  // (0, 1): 0, then 1e-20 up to 1; (-1, 1): -1 toward -1e-20, 0, 1e-20 toward 1.
  const std::vector<double> half = BuildCandidates(0, 1, 100, 1e-20);
  ASSERT_EQ(half.size(), 100u);
  EXPECT_EQ(half[0], 0);
  EXPECT_DOUBLE_EQ(half[1], 1e-20);
  EXPECT_EQ(half[99], 1);
  // From index 1 to 99 there are 98 steps over 20 decades, a ratio of about 1.6.
  EXPECT_NEAR(half[2] / half[1], std::pow(1e20, 1.0 / 98), 1e-9);

  const std::vector<double> whole = BuildCandidates(-1, 1, 100, 1e-20);
  ASSERT_EQ(whole.size(), 100u);
  EXPECT_EQ(whole[0], -1);
  // Without the 0, 99 candidates remain for two sides; the odd one goes to the negative side,
  // which gets 50 against 49.
  EXPECT_DOUBLE_EQ(whole[49], -1e-20);
  EXPECT_EQ(whole[50], 0);
  EXPECT_DOUBLE_EQ(whole[51], 1e-20);
  EXPECT_EQ(whole[99], 1);
  EXPECT_TRUE(std::is_sorted(whole.begin(), whole.end()));
}

TEST(CandidateGrid, AdaptationGathersCandidatesWhereThePointsAre) {
  struct Case {
    const char* name;
    double lower, upper;
    std::vector<double> values;
    // For the cluster at 3, the positive side has 24 candidates with a ratio of about 55. The
    // nearest by ratio is 7.4, between 0.135 and 406, hence the window from 0.13 to 410.
    double window_low, window_high;  // the old neighbours of the candidate nearest the cluster
  };
  const std::vector<Case> cases = {
      {"cluster at 3", -1e20, 1e20, std::vector<double>(40, 3.0), 0.13, 410},
      {"cluster at -2e-7", -1e20, 1e20, {-2e-7, -2.1e-7, -1.9e-7, -2e-7, -2.05e-7}, -1.01e-5, -4.6e-9},
      {"cluster at 0", -10, 10, {0, 0, 1e-30, -1e-30, 0, 0}, -1e-19, 1e-19},
      {"cluster at the upper end", 0, 5, {5, 4.99, 5, 4.98}, 1, 5},
      {"cluster at the upper end of a range to 1e300", 0, 1e300, {1e300, 9e299, 1e300, 8e299}, 1e290, 1e300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> grid = BuildCandidates(c.lower, c.upper, 50, 1e-20);
    AdaptCandidates(grid, c.values, c.lower, c.upper, 1e-20);
    ASSERT_EQ(grid.size(), 50u);
    EXPECT_TRUE(std::is_sorted(grid.begin(), grid.end()));
    EXPECT_GE(grid.front(), c.lower);
    EXPECT_LE(grid.back(), c.upper);
    int inside = 0;
    for (double v : grid) {
      // The gap between 0 and min0 must stay empty even when the values lie in it, as 1e-30 does
      // in the cluster at 0.
      EXPECT_TRUE(v == 0 || std::fabs(v) >= 1e-20) << v;
      if (v >= c.window_low && v <= c.window_high) ++inside;
    }
    // Before adaptation the window around 3 holds only 3 of the 50 candidates.
    EXPECT_GE(inside, 40) << "candidates around the cluster";
  }
}

TEST(PointList, KeepsOneEntryPerNeighbourhood) {
  // The arguments are the capacity, the relative tolerance and the absolute one. Insert answers
  // true only for a new entry that stays; entries are ordered by value, lowest first.
  PointList list(4, 0.01, 0.001);
  const double a[] = {10, 0.5};
  const double a_abs[] = {10.0005, 0.5009};  // within 0.001 in every variable
  const double a_rel[] = {10.05, 0.5};       // within 1 % relative
  const double b[] = {20, 0.5};
  EXPECT_TRUE(list.Insert(a, 2, 3));
  EXPECT_FALSE(list.Insert(a_abs, 2, 2));  // better: takes the entry's place
  EXPECT_EQ(list.Entries()[0].x[0], 10.0005);
  EXPECT_EQ(list.Entries()[0].value, 2);
  // The entry is a_abs by now, so 10.05 is compared with 10.0005, about 0.5 % off, and 0.5 with
  // 0.5009, about 0.2 %.
  EXPECT_FALSE(list.Insert(a_rel, 2, 5));  // worse: dropped
  EXPECT_TRUE(list.Insert(b, 2, 1));
  ASSERT_EQ(list.Size(), 2);
  EXPECT_EQ(list.Entries()[0].value, 1);

  // A point placed before a lower entry removes a later entry that is the
  // same as it.
  PointList order(5, 0.01, 0.001);
  const double p[] = {1}, q[] = {2}, q_close[] = {2.001};
  order.Insert(p, 1, 1);
  order.Insert(q, 1, 5);
  // The value 0.5 puts q_close ahead of p, while its twin q stands behind p with 5. Looking only
  // at entries up to the insertion place would leave both in the list.
  EXPECT_FALSE(order.Insert(q_close, 1, 0.5));  // not new: it replaced q
  ASSERT_EQ(order.Size(), 2);
  EXPECT_EQ(order.Entries()[0].x[0], 2.001);
  EXPECT_EQ(order.Entries()[1].x[0], 1);

  // Not finite: ignored; full: the worst entry goes, a worse point is dropped.
  const double r[] = {7};
  EXPECT_FALSE(order.Insert(r, 1, std::nan("")));
  PointList full(2, 0.01, 0.001);
  const double s1[] = {100}, s2[] = {200}, s3[] = {300}, s4[] = {400};
  full.Insert(s1, 1, 1);
  full.Insert(s2, 1, 2);
  EXPECT_FALSE(full.Insert(s3, 1, 3));
  // The list holds 1 and 2, so a value of 0 pushes out the point 200.
  EXPECT_TRUE(full.Insert(s4, 1, 0));
  ASSERT_EQ(full.Size(), 2);
  EXPECT_EQ(full.Entries()[0].x[0], 400);
  EXPECT_EQ(full.Entries()[1].x[0], 100);
}

// (x - 3)^2 + (y - 3)^2, counting the points outside [0, 1] x [0, 2].
class Corner : public Objective {
 public:
  double Evaluate(double* x) override {
    // Counts every evaluation, so a trial point outside the box shows up even if it never reaches
    // the result list.
    if (x[0] < 0 || x[0] > 1 || x[1] < 0 || x[1] > 2) ++outside;
    return (x[0] - 3) * (x[0] - 3) + (x[1] - 3) * (x[1] - 3);
  }
  int outside = 0;
};

// x + y >= 1.
class HalfPlane : public Objective {
 public:
  // The comparison becomes 1 for an admissible point and 0 for any other.
  double Evaluate(double* x) override { return x[0] + x[1] >= 1; }
};

// x^2 + y^2.
class Bowl : public Objective {
 public:
  double Evaluate(double* x) override { return x[0] * x[0] + x[1] * x[1]; }
};

TEST(SampleAndRefine, RefinementsKeepToTheRangesAndTheConstraintWhateverTheSeed) {
  for (int k = 0; k < 20; ++k) {
    const double seed = k / 20.0;
    SCOPED_TRACE(seed);
    SamplingSettings settings;
    {
      Corner f;
      SamplingProblem p;
      p.f = &f;
      p.n = 2;
      p.lower = {0, 0};
      p.upper = {1, 2};
      // The generator returns the same number at every call, so each run is repeatable and the
      // loop covers 0 to 0.95 in steps of 0.05.
      const SamplingOutcome r = SampleAndRefine(p, settings, {}, [&] { return seed; });
      ASSERT_FALSE(r.list.Entries().empty());
      EXPECT_NEAR(r.list.Entries()[0].x[0], 1, 1e-9);
      EXPECT_NEAR(r.list.Entries()[0].x[1], 2, 1e-9);
      // The free minimum (3, 3) pulls both variables out of the box; the best corner is (1, 2),
      // with 4 + 1 = 5.
      EXPECT_NEAR(r.list.Entries()[0].value, 5, 1e-9);
      EXPECT_EQ(f.outside, 0);
    }
    {
      Bowl f;
      HalfPlane g;
      SamplingProblem p;
      p.f = &f;
      p.admissible = &g;
      p.n = 2;
      p.lower = {-1e20, -1e20};
      p.upper = {1e20, 1e20};
      const SamplingOutcome r = SampleAndRefine(p, settings, {}, [&] { return seed; });
      ASSERT_FALSE(r.list.Entries().empty());
      // The bowl's own minimum at 0 is not admissible. The nearest admissible point is (0.5, 0.5),
      // with 0.25 + 0.25.
      EXPECT_NEAR(r.list.Entries()[0].value, 0.5, 1e-9);
      // No tolerance is needed: this is the same sum that HalfPlane tests, so a point it admitted
      // passes exactly.
      EXPECT_GE(r.list.Entries()[0].x[0] + r.list.Entries()[0].x[1], 1);
    }
  }
}

}  // namespace
}  // namespace numora::qnopt
