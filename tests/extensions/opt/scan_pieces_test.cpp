// The pieces of the coordinate scan as plain C++: the continued-fraction
// refinement toward a stationary point and its classification, and the
// bounded lists of extrema.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "extensions/opt/continued_fraction_refine.h"
#include "extensions/opt/extremum_list.h"

namespace numora::qnopt {
namespace {

class Function : public Objective {
 public:
  explicit Function(std::function<double(const double*)> f) : f_(std::move(f)) {}
  double Evaluate(double* x) override {
    ++calls;
    return f_(x);
  }
  bool Stopped() override { return stop_after >= 0 && calls >= stop_after; }
  int calls = 0;
  int stop_after = -1;

 private:
  std::function<double(const double*)> f_;
};

struct RefineCase {
  const char* name;
  std::function<double(const double*)> f;
  std::vector<double> start;
  Stationary status;
  std::vector<double> point;  // empty: not checked
};

TEST(RefineByContinuedFraction, FindsAndClassifiesStationaryPoints) {
  const std::vector<RefineCase> cases = {
      {"bowl",
       [](const double* x) { return std::pow(x[0] - 1, 2) + 2 * std::pow(x[1] + 0.5, 2) + 3; },
       {3, 2},
       Stationary::kMinimum,
       {1, -0.5}},
      {"cap",
       [](const double* x) { return -std::pow(x[0] + 2, 2) - 0.5 * std::pow(x[1] - 4, 2); },
       {-1, 3},
       Stationary::kMaximum,
       {-2, 4}},
      {"saddle",
       [](const double* x) { return std::pow(x[0] - 1, 2) - std::pow(x[1] - 1, 2); },
       {1.5, 0.5},
       Stationary::kNeither,
       {1, 1}},
      {"quartic in one variable",
       [](const double* x) { return std::pow(x[0] * x[0] - 4, 2); },
       {2.5},
       Stationary::kMinimum,
       {2}},
      {"not finite", [](const double* x) { return std::sqrt(x[0]); }, {-1}, Stationary::kNeither, {}},
  };
  for (const RefineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Function f(c.f);
    const int n = static_cast<int>(c.start.size());
    std::vector<double> x = c.start;
    x.push_back(0);
    const RefineOutcome r = RefineByContinuedFraction(f, n, 10, x.data(), 1e-6, 1e-5);
    EXPECT_EQ(r.status, c.status);
    EXPECT_GE(r.iterations, 1);
    EXPECT_LE(r.iterations, 10);
    if (c.point.empty()) continue;
    // The forward difference quotient vanishes half a step from the true
    // stationary point.
    for (int j = 0; j < n; ++j) EXPECT_NEAR(x[j], c.point[j], 1e-4) << j;
    std::vector<double> copy(x.begin(), x.end() - 1);
    EXPECT_DOUBLE_EQ(x[n], c.f(copy.data()));
  }
}

TEST(RefineByContinuedFraction, KeepsToItsIterationLimitAndStops) {
  // A function whose difference quotients never settle below eps in one
  // iteration.
  auto wavy = [](const double* x) { return std::sin(5 * x[0]) + 0.1 * x[0] * x[0]; };
  Function limited(wavy);
  std::vector<double> x = {0.7, 0};
  EXPECT_EQ(RefineByContinuedFraction(limited, 1, 1, x.data(), 1e-300, 1e-5).iterations, 1);

  Function stopped(wavy);
  stopped.stop_after = 0;
  x = {0.7, 0};
  const RefineOutcome r = RefineByContinuedFraction(stopped, 1, 10, x.data(), 1e-6, 1e-5);
  EXPECT_EQ(r.iterations, 0);
  EXPECT_EQ(x[0], 0.7);
}

std::vector<double> Values(const ExtremumList& list) {
  std::vector<double> v;
  for (const ListPoint& p : list.Entries()) v.push_back(p.value);
  return v;
}

TEST(ExtremumList, MergesSamePointsAndKeepsTheBetterOne) {
  ExtremumList minima(5, 3, 0.01, false, true);
  const double a[] = {1, 2};
  const double a_close[] = {1.001, 2.001};
  const double b[] = {5, 2};
  EXPECT_TRUE(minima.Insert(a, 2, 10));
  EXPECT_FALSE(minima.Insert(a_close, 2, 9.99));  // merged, and it is lower
  EXPECT_EQ(minima.Entries()[0].x[0], 1.001);
  EXPECT_FALSE(minima.Insert(a, 2, 10.001));  // merged, higher: the entry stays
  EXPECT_EQ(minima.Entries()[0].value, 9.99);
  EXPECT_TRUE(minima.Insert(b, 2, 10));  // same value, another point
  EXPECT_EQ(Values(minima), (std::vector<double>{9.99, 10}));

  ExtremumList maxima(5, 3, 0.01, false, false);
  maxima.Insert(a, 2, 10);
  maxima.Insert(a_close, 2, 10.05);
  EXPECT_EQ(Values(maxima), (std::vector<double>{10.05}));
}

TEST(ExtremumList, FullListGivesUpItsWorstAndPrunesRunsOfSameValues) {
  ExtremumList list(3, 1, 0.01, true, true);
  const double head[] = {0};
  list.SetHead(head, 1, 0);
  for (double v : {5.0, 3.0, 4.0}) {
    const double x[] = {v * 10};
    EXPECT_TRUE(list.Insert(x, 1, v));
  }
  EXPECT_EQ(list.Length(), 3);
  const double worse[] = {70};
  EXPECT_FALSE(list.Insert(worse, 1, 7));
  // A better extremum takes the place of a head that is a plain point, and
  // pushes down a head that is an extremum itself.
  const double better[] = {-10};
  EXPECT_TRUE(list.Insert(better, 1, -1));
  EXPECT_EQ(Values(list), (std::vector<double>{-1, 3, 4, 5}));
  const double best[] = {-20};
  EXPECT_TRUE(list.Insert(best, 1, -2));
  EXPECT_EQ(Values(list), (std::vector<double>{-2, -1, 3, 4}));
  // A plain point better than all becomes the head; the extremum that was
  // the head moves down.
  const double scanned[] = {-30};
  list.ReplaceHead(scanned, 1, -3);
  EXPECT_EQ(Values(list), (std::vector<double>{-3, -2, -1, 3}));
  list.ReplaceHead(scanned, 1, -4);
  EXPECT_EQ(Values(list), (std::vector<double>{-4, -2, -1, 3}));

  // Three entries of (nearly) the same value at different points: only the
  // first of the run stays once the list is full.
  ExtremumList runs(3, 1, 0.01, false, true);
  for (double x0 : {1.0, 2.0, 3.0}) {
    const double x[] = {x0};
    runs.Insert(x, 1, 5 + x0 * 1e-4);
  }
  runs.PruneWhenFull();
  ASSERT_EQ(runs.Entries().size(), 1u);
  EXPECT_EQ(runs.Entries()[0].x[0], 1);

  list.Clear();
  EXPECT_EQ(Values(list), (std::vector<double>{-4}));
}

}  // namespace
}  // namespace numora::qnopt
