// The all-roots search as plain C++: the root list's acceptance and sameness
// rules, the grids it evaluates, and bisection on functions the
// continued-fraction runs cannot solve.
#include "extensions/opt/root_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "extensions/opt/root_list.h"

namespace numora::qnopt {
namespace {

struct RecordCase {
  const char* what;
  RootAcceptance accept;
  std::vector<RootEntry> recorded;  // in this order
  std::vector<bool> inserted;       // Record's answers
  std::vector<RootEntry> kept;      // the list afterwards
};

RootAcceptance With(void (*change)(RootAcceptance&)) {
  RootAcceptance a;
  change(a);
  return a;
}

TEST(RootList, AcceptsMergesAndSorts) {
  const double nan = std::nan("");
  const std::vector<RecordCase> cases = {
      {"sorted by x whatever the order found",
       {},
       {{3, 0}, {-2, 0}, {1, 0}},
       {true, true, true},
       {{-2, 0}, {1, 0}, {3, 0}}},
      {"outside the range, not finite, residual too large",
       With([](RootAcceptance& a) {
         a.lower = 0;
         a.upper = 10;
       }),
       {{-1, 0}, {11, 0}, {nan, 0}, {INFINITY, 0}, {5, 1e-6}, {5, nan}, {10, 0}},
       {false, false, false, false, false, false, true},
       {{10, 0}}},
      {"without exactness any residual goes",
       With([](RootAcceptance& a) { a.exact = false; }),
       {{5, 3}, {6, nan}},
       {true, true},
       {{5, 3}, {6, nan}}},
      {"closer than 0.001 of their mean: the smaller residual stays",
       {},
       {{1, 1e-7}, {1.0005, 1e-8}},
       {true, false},
       {{1.0005, 1e-8}}},
      {"a tie keeps the earlier one", {}, {{1.0005, 1e-8}, {1, -1e-8}}, {true, false}, {{1.0005, 1e-8}}},
      {"relative to x when the mean is 0",
       {},
       {{1e-9, 0}, {-1e-9, 0}},
       {true, true},
       {{-1e-9, 0}, {1e-9, 0}}},
      {"absolute sameness",
       With([](RootAcceptance& a) { a.same_abs = 0.5; }),
       {{10, 1e-7}, {10.4, 0}, {10.6, 0}, {11, 0}},
       {true, false, false, true},
       {{10.4, 0}, {11, 0}}},
      {"a merged entry that moves past its neighbour stays sorted",
       {},
       {{1.0, 1e-7}, {1.0005, 1e-7}, {1.0008, 1e-9}},
       {true, false, false},
       {{1.0008, 1e-9}}},
      {"a merged entry is moved back into order",
       With([](RootAcceptance& a) { a.same_eps = 0.0006; }),
       {{1.0, 1e-7}, {1.0007, 1e-7}, {1.0004, 1e-9}},
       {true, true, false},
       {{1.0004, 1e-9}, {1.0007, 1e-7}}},
      {"a full list takes nothing more, not even a better twin",
       With([](RootAcceptance& a) { a.capacity = 1; }),
       {{2, 1e-7}, {1, 0}, {2, 0}},
       {true, false, false},
       {{2, 1e-7}}},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    RootList list(c.accept);
    for (size_t i = 0; i < c.recorded.size(); ++i)
      EXPECT_EQ(list.Record(c.recorded[i].x, c.recorded[i].y), c.inserted[i]) << i;
    ASSERT_EQ(list.Entries().size(), c.kept.size());
    for (size_t i = 0; i < c.kept.size(); ++i) {
      EXPECT_EQ(list.Entries()[i].x, c.kept[i].x) << i;
      if (!std::isnan(c.kept[i].y)) {
        EXPECT_EQ(list.Entries()[i].y, c.kept[i].y) << i;
      }
    }
  }
}

// Records every point f is evaluated at.
struct Recorder {
  std::vector<double> xs;
  double (*f)(double);
  RootFunction Function() {
    return [this](double x) {
      xs.push_back(x);
      return f(x);
    };
  }
};

TEST(RootSearch, RangeFromZeroTriesZeroThenTheGeometricGrid) {
  // The root -3 lies outside the range, so no bisection comes between the
  // grid's evaluations.
  RootSearchSettings s;
  s.accept.lower = 0;
  s.accept.upper = 10;
  Recorder r{{}, [](double x) { return x + 3; }};
  RootList roots(s.accept);
  SearchRoots(s, r.Function(), roots);

  EXPECT_TRUE(roots.Entries().empty());
  // The run from 0: 0, 0.1, 0.2, then its estimate -3 (a line is solved at
  // once), evaluated once more before it is rejected. Then the 200 grid points.
  ASSERT_GE(r.xs.size(), 205u);
  EXPECT_EQ(r.xs[0], 0);
  EXPECT_NEAR(r.xs[3], -3, 1e-12);
  EXPECT_EQ(r.xs[4], r.xs[3]);
  const double ratio = std::pow(10 / 1e-50, 1.0 / 199);
  EXPECT_EQ(r.xs[5], 1e-50);
  for (int i = 1; i < 200; ++i) EXPECT_NEAR(r.xs[5 + i] / r.xs[5 + i - 1], ratio, ratio * 1e-12) << i;
  EXPECT_EQ(r.xs[5 + 199], 10);
}

TEST(RootSearch, NegativeRangeScansMagnitudesFromItsUpperEnd) {
  RootSearchSettings s;
  s.accept.lower = -10;
  s.accept.upper = -1;
  s.grid_points = 10;
  Recorder r{{}, [](double x) { return x - 4; }};
  RootList roots(s.accept);
  SearchRoots(s, r.Function(), roots);
  EXPECT_TRUE(roots.Entries().empty());
  ASSERT_GE(r.xs.size(), 10u);
  EXPECT_EQ(r.xs[0], -1);  // no run from 0: the grid comes first
  EXPECT_NEAR(r.xs[1], -std::pow(10, 1.0 / 9), 1e-12);
  EXPECT_EQ(r.xs[9], -10);
}

TEST(RootSearch, RangeAcrossZeroSplitsTheGridPointsBetweenTheSides) {
  RootSearchSettings s;
  s.accept.lower = -8;
  s.accept.upper = 2;
  s.grid_points = 21;  // 10 on each side
  Recorder r{{}, [](double x) { return (x - 1.5) * (x + 7); }};
  RootList roots(s.accept);
  SearchRoots(s, r.Function(), roots);
  ASSERT_EQ(roots.Entries().size(), 2u);
  EXPECT_NEAR(roots.Entries()[0].x, -7, 1e-9);
  EXPECT_NEAR(roots.Entries()[1].x, 1.5, 1e-9);
  int positive_ends = 0;
  int negative_ends = 0;
  for (double x : r.xs) {
    positive_ends += x == 2;
    negative_ends += x == -8;
  }
  EXPECT_GE(positive_ends, 1);
  EXPECT_GE(negative_ends, 1);
}

TEST(RootSearch, BisectionFindsAJumpWhenResidualsNeedNotBeSmall) {
  // A step has no zero: continued fractions never converge, but its sign
  // change is bisected down to the tolerance, and, with exactness off, kept.
  RootSearchSettings s;
  s.accept.lower = 0.5;
  s.accept.upper = 5;
  s.accept.exact = false;
  RootList roots(s.accept);
  SearchRoots(
      s, [](double x) { return x < 2 ? -1.0 : 1.0; }, roots);
  ASSERT_EQ(roots.Entries().size(), 1u);
  EXPECT_NEAR(roots.Entries()[0].x, 2, 2 * 2e-6);
  EXPECT_EQ(std::fabs(roots.Entries()[0].y), 1);

  s.accept.exact = true;
  RootList exact(s.accept);
  SearchRoots(
      s, [](double x) { return x < 2 ? -1.0 : 1.0; }, exact);
  EXPECT_TRUE(exact.Entries().empty());
}

TEST(RootSearch, ASignChangeWhoseValueGrowsAsTheBracketShrinksIsAPole) {
  // Even with exactness off, where a jump counts (above), the sign change of
  // 1/(x - 1) at 1 is no root; nor are those of tan at odd multiples of pi/2.
  struct Case {
    const char* what;
    double (*f)(double);
    double lower, upper;
    std::vector<double> roots;
  };
  const Case cases[] = {
      {"1/(x - 1)", [](double x) { return 1 / (x - 1); }, 0.5, 3, {}},
      {"tan", [](double x) { return std::tan(x); }, 1, 5, {M_PI}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RootSearchSettings s;
    s.accept.lower = c.lower;
    s.accept.upper = c.upper;
    s.accept.exact = false;
    RootList roots(s.accept);
    SearchRoots(s, c.f, roots);
    ASSERT_EQ(roots.Entries().size(), c.roots.size());
    for (size_t i = 0; i < c.roots.size(); ++i) EXPECT_NEAR(roots.Entries()[i].x, c.roots[i], 1e-9);
  }
}

TEST(RootSearch, BisectionEndsEvenWhenTheToleranceIsBelowDoublePrecision) {
  RootSearchSettings s;
  s.accept.lower = 0.5;
  s.accept.upper = 5;
  s.accept.exact = false;
  s.accept.eps = 1e-300;
  RootList roots(s.accept);
  SearchRoots(
      s, [](double x) { return x < 2 ? -1.0 : 1.0; }, roots);
  ASSERT_EQ(roots.Entries().size(), 1u);
  EXPECT_NEAR(roots.Entries()[0].x, 2, 1e-15);
}

TEST(RootSearch, IntervalSplittingFindsRootsBetweenTheEndRuns) {
  // 5 and 5.5 share one grid interval (4.64 .. 7.74 on 10 points from 1 to
  // 100): no sign change to bracket them. The runs from the grid's ends
  // converge to the outer roots 1.2 and 90; the runs from interval midpoints
  // find the inner two.
  RootSearchSettings s;
  s.accept.lower = 1;
  s.accept.upper = 100;
  s.grid_points = 10;
  RootList roots(s.accept);
  SearchRoots(
      s, [](double x) { return (x - 1.2) * (x - 5) * (x - 5.5) * (x - 90); }, roots);
  std::vector<double> found;
  for (const RootEntry& e : roots.Entries()) found.push_back(e.x);
  ASSERT_EQ(found.size(), 4u) << ::testing::PrintToString(found);
  const double expected[] = {1.2, 5, 5.5, 90};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(found[k], expected[k], 1e-9) << k;
}

TEST(RootSearch, RootsThatShareAGridIntervalAreFoundWithTheDefaults) {
  // The default grid has ... 0.31, 3.2, 32.7 ... on each side: these roots lie
  // a few to an interval, with f of one sign at both its ends or changing
  // sign only once across three roots.
  struct Case {
    const char* what;
    double (*f)(double);
    std::vector<double> roots;
  };
  const Case cases[] = {
      {"1 to 5", [](double x) { return (x - 1) * (x - 2) * (x - 3) * (x - 4) * (x - 5); }, {1, 2, 3, 4, 5}},
      {"Wilkinson's polynomial of degree 20",
       [](double x) {
         double y = 1;
         for (int r = 1; r <= 20; ++r) y *= x - r;
         return y;
       },
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {"two roots 0.037 apart",
       [](double x) { return (x + 8.5) * (x - 6.4167) * (x - 6.4536); },
       {-8.5, 6.4167, 6.4536}},
      {"two roots 0.2 % apart near 1e6", [](double x) { return (x - 1e6) * (x - 1.002e6); }, {1e6, 1.002e6}},
      {"two roots 0.2 % apart near -1e-3, scaled up",
       [](double x) { return 1e12 * (x + 1e-3) * (x + 1.002e-3); },
       {-1.002e-3, -1e-3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RootSearchSettings s;
    RootList roots(s.accept);
    SearchRoots(s, c.f, roots);
    ASSERT_EQ(roots.Entries().size(), c.roots.size());
    for (size_t i = 0; i < c.roots.size(); ++i)
      EXPECT_NEAR(roots.Entries()[i].x, c.roots[i], 1e-12 * std::fabs(c.roots[i])) << i;
  }
}

TEST(RootSearch, AZeroThatOnlyUnderflowsIsNoRoot) {
  // exp is 0 from -745 down to the range's end at -1e50; x^7 is 0 up to
  // 1e-44 on either side of its root at 0, which stands.
  struct Case {
    const char* what;
    double (*f)(double);
    double lower, upper;
    std::vector<double> roots;
  };
  const Case cases[] = {
      {"exp over the default range", [](double x) { return std::exp(x); }, -1e50, 1e50, {}},
      {"exp over (-1e4, 0)", [](double x) { return std::exp(x); }, -1e4, 0, {}},
      {"exp(x) - 1 over (-1e4, 1)", [](double x) { return std::expm1(x); }, -1e4, 1, {0}},
      {"x^7 over (0, 1)", [](double x) { return std::pow(x, 7); }, 0, 1, {0}},
      {"x^7 over (-1, 1)", [](double x) { return std::pow(x, 7); }, -1, 1, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RootSearchSettings s;
    s.accept.lower = c.lower;
    s.accept.upper = c.upper;
    RootList roots(s.accept);
    SearchRoots(s, c.f, roots);
    ASSERT_EQ(roots.Entries().size(), c.roots.size());
    for (size_t i = 0; i < c.roots.size(); ++i) EXPECT_NEAR(roots.Entries()[i].x, c.roots[i], 1e-9) << i;
  }
}

TEST(RootSearch, AFunctionThatChangesSignAllOverTheRangeCostsABoundedSearch) {
  // Far out, sin and cos change sign between any two doubles the search
  // tries. The search of the grid intervals stops after 64 evaluations per
  // grid point; the rest is the grid itself and the runs from grid points
  // (at most 80 evaluations each, from both ends of each side) and from 0.
  for (double (*f)(double) :
       {+[](double x) { return std::sin(x); }, +[](double x) { return std::cos(x) + 2; }}) {
    RootSearchSettings s;
    int64_t calls = 0;
    RootList roots(s.accept);
    SearchRoots(
        s,
        [&](double x) {
          ++calls;
          return f(x);
        },
        roots);
    EXPECT_LE(calls, 200 + 64 * 200 + 80 * (2 * 200 + 1));
  }
}

}  // namespace
}  // namespace numora::qnopt
