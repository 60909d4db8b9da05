// The grid-walk minimisation as plain C++: what one walk costs, the minimum
// it reaches, how candidates are filed, and the constrained walk.
#include "extensions/opt/snake_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "extensions/opt/snake_grid.h"

namespace numora::qnopt {
namespace {

class Counted : public Objective {
 public:
  explicit Counted(std::function<double(const double*)> f) : f_(std::move(f)) {}
  double Evaluate(double* x) override {
    ++calls;
    points.emplace_back(x, x + 2);
    return f_(x);
  }
  int64_t calls = 0;
  std::vector<std::vector<double>> points;  // the first two coordinates of every point

 private:
  std::function<double(const double*)> f_;
};

SnakeSearchSettings Grid(int32_t n, int64_t steps, int64_t requested) {
  SnakeSearchSettings s;
  s.steps = steps;
  s.side = std::max<int64_t>(3, GridSide(std::max(requested, steps), n));
  s.total = *GridTotal(s.side, n);
  return s;
}

TEST(SnakeSearch, AWalkCostsItsStepsWhateverTheGridSize) {
  for (int64_t requested : {int64_t{100}, int64_t{10'000'000'000}}) {
    SnakeSearchSettings s = Grid(2, 200, requested);
    s.fast = true;  // no refinement evaluations
    s.centres = 1;
    s.max_sweeps = 1;
    Counted f([](const double* x) { return std::sin(3 * x[0]) + std::cos(2 * x[1]); });
    const double start[] = {1, 1};
    SnakeSearch(f, 2, start, s, nullptr);
    EXPECT_EQ(f.calls, 1 + 200) << requested;
  }
}

TEST(SnakeSearch, ReachesTheMinimumOfASmoothFunction) {
  SnakeSearchSettings s = Grid(2, 1000, 10'000'000'000);
  Counted f([](const double* x) { return (x[0] - 2) * (x[0] - 2) + (x[1] + 1) * (x[1] + 1) + 1; });
  const double start[] = {1, 1};
  const SnakeOutcome r = SnakeSearch(f, 2, start, s, nullptr);
  const ListPoint& best = r.minima.Entries()[0];
  EXPECT_NEAR(best.x[0], 2, 1e-4);
  EXPECT_NEAR(best.x[1], -1, 1e-4);
  EXPECT_NEAR(best.value, 1, 1e-8);
  EXPECT_GT(r.sweeps, 1);
  EXPECT_GE(r.most_iterations, 1);
}

TEST(SnakeSearch, WithoutRefinementOnlyCandidatesBetterThanTheBestAreFiled) {
  // Many local minima along the walk: with the candidates filed unrefined
  // (fast) the list fills with them; without refinement only the lowest,
  // taken first, beats the best point, and nothing else is filed.
  const auto wavy = [](const double* x) { return std::sin(5 * x[0]) + 0.01 * x[0] * x[0]; };
  const double start[] = {1};
  SnakeSearchSettings s = Grid(1, 400, 400);
  s.max_sweeps = 1;

  s.fast = true;
  Counted fast_f(wavy);
  const SnakeOutcome fast = SnakeSearch(fast_f, 1, start, s, nullptr);
  EXPECT_GE(fast.minima.Length(), 5);

  s.fast = false;
  s.refine = false;
  Counted plain_f(wavy);
  const SnakeOutcome plain = SnakeSearch(plain_f, 1, start, s, nullptr);
  EXPECT_EQ(plain.minima.Length(), 0);
  EXPECT_EQ(plain.minima.Entries()[0].value, fast.minima.Entries()[0].value);
  EXPECT_EQ(plain.most_iterations, 0);
  EXPECT_EQ(plain_f.calls, 1 + 400);
}

TEST(SnakeSearch, ConstrainedWalkStaysInTheRangesAndCountsAdmissiblePointsOnly) {
  SnakeSearchSettings s = Grid(2, 2000, 10'000'000'000);
  Counted f([](const double* x) { return x[0] * x[0] + x[1] * x[1]; });
  Counted g([](const double* x) { return x[0] + x[1] > 5 ? 1.0 : 0.0; });
  SearchConstraint c{{-4, 0}, {4, 8}, &g};
  const double start[] = {1, 7};
  const SnakeOutcome r = SnakeSearch(f, 2, start, s, &c);
  for (const auto& p : g.points) {
    EXPECT_GE(p[0], -4);
    EXPECT_LE(p[0], 4);
    EXPECT_GE(p[1], 0);
    EXPECT_LE(p[1], 8);
  }
  for (const ListPoint& p : r.minima.Entries()) EXPECT_GT(p.x[0] + p.x[1], 5);
  // Better than the start (value 50); the refinements head for (0, 0),
  // which is not admissible, so only walk points are filed.
  EXPECT_LT(r.minima.Entries()[0].value, 50);
  EXPECT_GE(r.minima.Entries()[0].value, 12.5);
}

}  // namespace
}  // namespace numora::qnopt
