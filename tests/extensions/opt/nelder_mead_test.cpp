// The simplex search on plain C++ objectives: first simplices, the choice
// between reflection, expansion, contraction and shrink, stopping, and
// minima of classic functions.
#include "extensions/opt/nelder_mead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>
#include <vector>

namespace numora::qnopt {
namespace {

// Records every point it is asked for.
class Recorder : public Objective {
 public:
  explicit Recorder(int n, std::function<double(const double*)> f) : n_(n), f_(std::move(f)) {}
  double Evaluate(double* x) override {
    points.emplace_back(x, x + n_);
    return f_(x);
  }
  bool Stopped() override { return stop_after >= 0 && static_cast<int>(points.size()) >= stop_after; }
  std::vector<std::vector<double>> points;
  int stop_after = -1;

 private:
  int n_;
  std::function<double(const double*)> f_;
};

double Rosenbrock(const double* x, int n) {
  double s = 0;
  for (int i = 0; i + 1 < n; ++i) s += 100 * std::pow(x[i + 1] - x[i] * x[i], 2) + std::pow(1 - x[i], 2);
  return s;
}

TEST(NelderMead, RegularFirstSimplex) {
  NelderMead s(2);
  s.SetRegular(1);
  const double p = (std::sqrt(3.0) + 1) / 2.828;
  const double q = (std::sqrt(3.0) - 1) / 2.828;
  const double expected[3][2] = {{0, 0}, {p, q}, {q, p}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_DOUBLE_EQ(s.Coordinate(i, j), expected[i][j]) << i << "," << j;

  // Three variables, edge 2: p = (2 + 2) 2 / (1.414 * 3), q = (2 - 1) 2 / (1.414 * 3).
  NelderMead t(3);
  t.SetRegular(2);
  for (int i = 1; i <= 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_DOUBLE_EQ(t.Coordinate(i, j), (i == j + 1 ? 8.0 : 2.0) / 4.242) << i << "," << j;
  for (int j = 0; j < 3; ++j) EXPECT_EQ(t.Coordinate(0, j), 0);
}

TEST(NelderMead, FirstSimplexAroundAStart) {
  NelderMead s(2);
  const double start[] = {1, 2};
  s.SetAroundStart(start, 0.5);
  const double expected[3][2] = {{1, 2}, {0.5, 2}, {1, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_EQ(s.Coordinate(i, j), expected[i][j]) << i << "," << j;
}

// One variable from the simplex {0, p}: the points asked for show which
// step each iteration took.
struct StepCase {
  const char* name;
  std::function<double(double)> f;
  int64_t iterations;
  std::vector<double> points;  // in units of p
};

TEST(NelderMead, StepsOfTheIteration) {
  const double p = std::sqrt(2.0) / 1.414;
  // Values on the grid of multiples of p, chosen to force a shrink.
  const auto bumpy = [p](double x) {
    const double u = x / p;
    return u < 0.25 ? 1.0 : u < 0.75 ? 5.0 : u < 1.5 ? 0.0 : 2.0;
  };
  const std::vector<StepCase> cases = {
      // Reflection 2p beats the best, expansion 3.6p = 2.6 r - 1.6 c beats it too.
      {"expansion", [](double x) { return (x - 3) * (x - 3); }, 1, {0, 1, 2, 3.6}},
      // Then from {3.6p, p}: reflection 6.2p is worse than the worst, contraction
      // halfway between the centroid 3.6p and the worst p is taken.
      {"contraction", [](double x) { return (x - 3) * (x - 3); }, 2, {0, 1, 2, 3.6, 6.2, 2.3}},
      // Reflection 2p and contraction 0.5p are both worse than the worst: every
      // vertex moves halfway toward the best and is evaluated again.
      {"shrink", bumpy, 1, {0, 1, 2, 0.5, 0.5, 1}},
      // Reflection not below the best but not above the second worst (n = 1:
      // the best itself) is not possible; with equal values it is taken.
      {"reflection", [](double) { return 1.0; }, 1, {0, 1, 2}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r(1, [&](const double* x) { return c.f(x[0]); });
    NelderMead s(1);
    s.SetRegular(1);
    SimplexSettings settings;
    settings.max_iterations = c.iterations;
    settings.eps = -1;  // never stop on the variance
    EXPECT_EQ(s.Minimise(r, settings), c.iterations);
    ASSERT_EQ(r.points.size(), c.points.size());
    for (std::size_t k = 0; k < c.points.size(); ++k)
      EXPECT_NEAR(r.points[k][0], c.points[k] * p, 1e-12) << k;
  }
}

TEST(NelderMead, OnlyTheWorstVertexMoves) {
  // f = y on (0,0), (p,q), (q,p): the worst vertex (q,p) is replaced by a
  // point below the best; the other two stay where they are.
  NelderMead s(2);
  s.SetRegular(1);
  const double before[2] = {s.Coordinate(0, 0), s.Coordinate(1, 0)};
  Recorder r(2, [](const double* x) { return x[1]; });
  SimplexSettings settings;
  settings.max_iterations = 1;
  EXPECT_EQ(s.Minimise(r, settings), 1);
  EXPECT_EQ(s.Coordinate(0, 0), before[0]);
  EXPECT_EQ(s.Coordinate(1, 0), before[1]);
  EXPECT_LT(s.Value(2), 0);
}

TEST(NelderMead, StopsWhenTheObjectiveAsks) {
  Recorder r(2, [](const double* x) { return Rosenbrock(x, 2); });
  r.stop_after = 10;
  NelderMead s(2);
  s.SetRegular(1);
  const int64_t iterations = s.Minimise(r, SimplexSettings{});
  EXPECT_GT(iterations, 0);
  EXPECT_LE(r.points.size(), 13u);  // the iteration under way ends, no new one starts
}

TEST(NelderMead, ObjectiveMayOverwriteItsArgument) {
  // A function that assigns to its own parameters must not move the simplex.
  struct Scribbler : Objective {
    double Evaluate(double* x) override {
      const double v = (x[0] - 1) * (x[0] - 1) + (x[1] + 2) * (x[1] + 2);
      x[0] = 1e6;
      x[1] = -1e6;
      return v;
    }
  } f;
  NelderMead s(2);
  s.SetRegular(1);
  s.Minimise(f, SimplexSettings{});
  s.EvaluateCentroid(f);
  EXPECT_NEAR(s.Result()[0], 1, 1e-7);
  EXPECT_NEAR(s.Result()[1], -2, 1e-7);
  EXPECT_NEAR(s.Result()[2], 0, 1e-14);
}

TEST(NelderMead, VarianceThresholdEndsTheSearch) {
  Recorder r(2, [](const double* x) { return x[0] * x[0] + x[1] * x[1]; });
  NelderMead s(2);
  s.SetRegular(1);
  SimplexSettings settings;
  settings.eps = 1e-6;
  const int64_t iterations = s.Minimise(r, settings);
  EXPECT_LT(iterations, settings.max_iterations);
  EXPECT_LE(s.Variance(), 1e-6);

  // Before the first iteration the variance counts as above any threshold.
  NelderMead once(2);
  once.SetRegular(1);
  settings.eps = 1e300;
  EXPECT_EQ(once.Minimise(r, settings), 1);
}

struct MinimumCase {
  const char* name;
  int n;
  std::function<double(const double*)> f;
  std::vector<double> minimum;
  int64_t budget;
};

TEST(NelderMead, MinimaOfClassicFunctions) {
  const std::vector<MinimumCase> cases = {
      {"Rosenbrock 2", 2, [](const double* x) { return Rosenbrock(x, 2); }, {1, 1}, 1000},
      {"shifted quadratic 3",
       3,
       [](const double* x) {
         return std::pow(x[0] - 3, 2) + 2 * std::pow(x[1] + 1, 2) + 0.5 * std::pow(x[2] - 0.25, 2) + 7;
       },
       {3, -1, 0.25},
       1000},
  };
  for (const MinimumCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r(c.n, c.f);
    NelderMead s(c.n);
    s.SetRegular(1);
    SimplexSettings settings;
    settings.max_iterations = c.budget;
    s.Minimise(r, settings);
    s.EvaluateCentroid(r);
    for (int j = 0; j < c.n; ++j) EXPECT_NEAR(s.Result()[j], c.minimum[j], 1e-6) << j;
  }
}

TEST(NelderMead, WorkMemoryBeyondReachIsReported) { EXPECT_THROW(NelderMead(2000000000), std::bad_alloc); }

}  // namespace
}  // namespace numora::qnopt
