// qnopt::Opt run from scripts through the real engine: errors, the sampled
// candidate grid, the refinement choices, minima of classic functions, the
// constraint, and what goes to the output, the array and the argument slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/extensions/opt/search_script_support.h"

namespace qnopttest {
namespace {

struct ErrorCase {
  const char16_t* args;  // arguments of Opt; f has two parameters
  int32_t code;
};

TEST(Opt, ErrorCodes) {
  const std::vector<ErrorCase> cases = {
      {u"", 4},
      {u"@f, qnopt::optmax", 4},
      {u"@f, qnopt::optnum, 2, qnopt::opteps", 4},
      {u"1", 1},
      {u"@k", 2},
      {u"@a", 2},
      {u"@f, qnopt::optdx, 1", 5},
      {u"@f, qnopt::optbase, 1", 5},
      {u"@f, 17.5, 1", 5},
      {u"@f, qnopt::optmax, 9", 6},
      {u"@f, qnopt::optbuf, 0", 6},
      {u"@f, qnopt::opteps, 1", 6},
      {u"@f, qnopt::optmode, -1", 6},
      {u"@f, qnopt::optsameeps, 0", 6},
      {u"@f, qnopt::optsameabs, 1", 6},
      {u"@f, qnopt::optexpand, 0", 6},
      {u"@f, qnopt::optcontract, 0", 6},
      {u"@f, qnopt::optdeep, -1", 6},
      {u"@f, qnopt::optmin0, 0", 6},
      {u"@f, qnopt::optnum, 0", 6},
      // NaN is no count or index: refused, not read as 0.
      {u"@f, qnopt::optmode, sqrt(-1)", 6},
      {u"@f, qnopt::optdeep, sqrt(-1)", 6},
      {u"@f, qnopt::optmax, sqrt(-1)", 6},
      {u"@f, qnopt::optnum, sqrt(-1)", 6},
      {u"@f, qnopt::optarraybegin, sqrt(-1)", 6},
      {u"@f, qnopt::optrange, 0, 1, 2, 2", 6},
      {u"@f, qnopt::optconfun, 1", 7},
      {u"@f, qnopt::optconfun, @one", 7},
      {u"@f, qnopt::optconfun, @a", 7},
      {u"@f, qnopt::optconfun, @one, qnopt::optbase", 7},  // where the keyword stands comes first
  };
  Engine engine;
  ASSERT_EQ(engine.LoadResult(), 1);
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(Narrow(c.args));
    const Outcome r = engine.Execute(
        u"f(x, y) = x^2 + y^2; k = 1; a(x, y) = x = 2, x; one(x) = x;"
        u"qnopt::Opt(" +
        std::u16string(c.args) + u");");
    ASSERT_EQ(r.compile_code, 0);
    ExpectRunError(r, u"qnopt::Opt", c.code);
    EXPECT_EQ(r.text.find(u"\r\n0."), std::u16string::npos) << "printed a result";
  }
}

// The points f was evaluated at, one per printed line.
std::vector<double> EvaluatedPoints(const std::u16string& text) {
  std::vector<double> xs;
  for (const auto& line : Lines(text)) xs.push_back(line[0]);
  return xs;
}

TEST(Opt, OnlySamplesWithoutRefinementsAndFast) {
  // Ten candidates on (0, 1): 0, then 1e-20 up to 1 geometrically. One
  // sweep per phase; the second phase brings no improvement (the grid is
  // not adapted: the list never holds half its capacity), so the search
  // polishes the best candidate and ends.
  Engine engine;
  const Outcome r = engine.Execute(
      u"q(x) = print(x, \"\\r\\n\"), (x - 0.3)^2;"
      u"qnopt::Opt(@q, qnopt::optmax, 10, qnopt::optmode, 0, qnopt::optrange, 0, 1, qnopt::optwaynull,"
      u"  qnopt::optfast, 1);");
  ASSERT_EQ(r.compile_code, 0);
  const std::vector<double> xs = EvaluatedPoints(r.text);
  ASSERT_GT(xs.size(), 21u);
  std::vector<double> grid = {0};
  for (int k = 0; k < 9; ++k) grid.push_back(std::pow(10.0, -20 + 20.0 * k / 8));
  for (int phase = 0; phase < 2; ++phase)
    for (int k = 0; k < 10; ++k)
      EXPECT_NEAR(xs[phase * 10 + k], grid[k], 1e-13 * grid[k]) << phase << "," << k;
  // Then the simplex from the best candidate: not a grid point.
  EXPECT_NEAR(xs[20], grid[8], 1e-15);
  EXPECT_NEAR(xs[21], 0.9 * grid[8], 1e-15);
  const auto lines = Lines(r.text);
  EXPECT_NEAR(lines.back()[0], 0.3, 1e-6);
  EXPECT_NEAR(lines.back()[1], 0, 1e-12);
}

TEST(Opt, RefinementsAreChosenByTheWayKeywords) {
  // Each choice finds the minimum of a smooth bowl; the continued fraction
  // alone stops where its difference quotients vanish (half a step off).
  struct Case {
    const char* name;
    const char16_t* options;
    double tolerance;
  };
  const std::vector<Case> cases = {
      {"simplex (default)", u"", 1e-6},
      {"continued fraction only", u", qnopt::optwaynull, qnopt::optwayconfra", 1e-4},
      {"deep simplex only", u", qnopt::optwaysimdeep, qnopt::optwaynull, qnopt::optwaysimdeep", 1e-4},
      {"all three", u", qnopt::optwayconfra, qnopt::optwaysimdeep", 1e-6},
  };
  Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = engine.Execute(
        u"f(x, y) = (x - 1.5)^2 + 3*(y + 0.25)^2 + 2;"
        u"m(: a, b, v) = qnopt::Opt(@f, qnopt::optout, 0, qnopt::optstarter, &a, &b, &v" +
        std::u16string(c.options) + u"), print(a, \" \", b, \" \", v); m();");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    const auto lines = Lines(r.text);
    ASSERT_EQ(lines.size(), 1u) << Narrow(r.text);
    EXPECT_NEAR(lines[0][0], 1.5, c.tolerance);
    EXPECT_NEAR(lines[0][1], -0.25, c.tolerance);
    EXPECT_NEAR(lines[0][2], 2, c.tolerance * c.tolerance * 10);
  }
}

TEST(Opt, MinimaOfClassicFunctions) {
  struct Case {
    const char* name;
    const char16_t* call;  // Opt of f, printing the best points
    std::vector<std::vector<double>> minima;
    std::size_t lines;  // the best points printed, each a different one of minima
    double tolerance;
  };
  const std::vector<Case> cases = {
      {"Rosenbrock", u"qnopt::Opt(@rb)", {{1, 1, 0}}, 1, 1e-6},
      {"Rosenbrock in a range", u"qnopt::Opt(@rb, qnopt::optrange, -2, 2, -1, 3)", {{1, 1, 0}}, 1, 1e-6},
      {"Himmelblau: all four minima",
       u"qnopt::Opt(@hb, qnopt::optnum, 4, qnopt::optdeep, 200)",
       {{3, 2, 0},
        {-2.805118086952745, 3.131312518250573, 0},
        {-3.779310253377747, -3.283185991286169, 0},
        {3.584428340330492, -1.848126526964403, 0}},
       4,
       1e-6},
      {"Rastrigin", u"qnopt::Opt(@ra)", {{0, 0, 0}}, 1, 1e-6},
      {"Rastrigin in a shifted range",
       u"qnopt::Opt(@ra, qnopt::optrange, -4.5, 5.2, -3.3, 6.1)",
       {{0, 0, 0}},
       1,
       1e-6},
  };
  Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = engine.Execute(
        u"rb(x, y) = 100*(y - x^2)^2 + (1 - x)^2;"
        u"hb(x, y) = (x^2 + y - 11)^2 + (x + y^2 - 7)^2;"
        u"ra(x, y) = 20 + x^2 - 10*cos(2*3.14159265358979*x) + y^2 - 10*cos(2*3.14159265358979*y);" +
        std::u16string(c.call) + u";");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    const auto lines = Lines(r.text);
    ASSERT_EQ(lines.size(), c.lines) << Narrow(r.text);
    std::vector<bool> found(c.minima.size(), false);
    for (const auto& line : lines) {
      ASSERT_EQ(line.size(), 3u);
      bool matched = false;
      for (std::size_t k = 0; k < c.minima.size(); ++k) {
        double d = 0;
        for (int j = 0; j < 2; ++j) d = std::max(d, std::fabs(line[j] - c.minima[k][j]));
        if (d < c.tolerance && !found[k]) {
          found[k] = matched = true;
          break;
        }
      }
      EXPECT_TRUE(matched) << line[0] << " " << line[1];
      EXPECT_LT(line[2], 1e-10);
    }
  }
}

TEST(Opt, ConstraintAndRanges) {
  struct Case {
    const char* name;
    const char16_t* call;
    double result;
    std::vector<double> best;  // empty: nothing printed
  };
  const std::vector<Case> cases = {
      {"constraint 0 everywhere", u"qnopt::Opt(@f, qnopt::optconfun, @never)", 0, {}},
      {"constraint keeps the left minimum",
       u"qnopt::Opt(@w, qnopt::optconfun, @left)",
       1,
       {-2.0154456141509036, 0, -0.003876199707046002}},
      {"range x in (-5, -1)", u"qnopt::Opt(@f, qnopt::optrange, -5, -1, -1, 1)", 1, {-1, 0, 1}},
      // Ranges whose ends' quotient overflows a double.
      {"range (0, 1e300)", u"qnopt::Opt(@p, qnopt::optrange, 0, 1e300)", 1, {5, 1}},
      {"range (-1e300, 1e300)", u"qnopt::Opt(@p, qnopt::optrange, -1e300, 1e300)", 1, {5, 1}},
  };
  Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = engine.Execute(
        u"f(x, y) = x^2 + y^2; never(x, y) = 0; w(x, y) = (x^2 - 4)^2 + y^2 + 0.5*x + 1; left(x, y) = x < "
        u"0; p(x) = (x - 5)^2 + 1;" +
        std::u16string(c.call) + u";");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    EXPECT_EQ(r.values, std::vector<double>{c.result});
    const auto lines = Lines(r.text);
    if (c.best.empty()) {
      EXPECT_TRUE(r.pieces.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), c.best.size());
    for (std::size_t j = 0; j < c.best.size(); ++j) EXPECT_NEAR(lines[0][j], c.best[j], 1e-6) << j;
  }
}

TEST(Opt, PrintsStoresAndWritesBack) {
  struct Case {
    const char* name;
    const char16_t* options;
    int begin;    // the optarraybegin slot before
    int printed;  // lines, also the result (optnum)
    int stored;   // points stored into the 10 elements of the array
    double next;  // the optarraybegin slot afterwards
  };
  const std::vector<Case> cases = {
      {"three points", u", qnopt::optnum, 3, qnopt::optarray, A, qnopt::optarraybegin, &nx", 1, 3, 3, 7},
      {"room for two", u", qnopt::optnum, 3, qnopt::optarray, A, qnopt::optarraybegin, &nx", 5, 3, 2, 9},
      {"negative begin: nothing stored or written back",
       u", qnopt::optnum, 3, qnopt::optarray, A, qnopt::optarraybegin, &nx", -1, 3, 0, -1},
      {"no real array: silently nothing",
       u", qnopt::optnum, 2, qnopt::optarray, 2.5, qnopt::optarraybegin, &nx", 1, 2, 0, 1},
      {"printing off", u", qnopt::optout, 0, qnopt::optarray, A, qnopt::optarraybegin, &nx", 1, 0, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    ArrayFunctions arrays;
    const Outcome r = engine.Execute(
        u"f(x) = 10 + x^2 - 10*cos(2*3.14159265358979*x);"
        u"m(: a, v, nx : common A, R, NX) = A = test::vec(10), nx = " +
        Widen(std::to_string(c.begin)) + u", R = qnopt::Opt(@f, qnopt::optstarter, &a, &v" + c.options +
        u"), NX = nx, print(\"\\r\\n\", a, \" \", v), 0;"
        u"m(); res(: common R) = R; nx(: common NX) = NX; at(i : common A) = A[i];"
        u"res(); nx(); at(0); at(1); at(2); at(3); at(4); at(5); at(6); at(7); at(8); at(9);");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    ASSERT_EQ(r.values.size(), 13u);
    const auto lines = Lines(r.text);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.printed) + 1) << Narrow(r.text);
    // The best first, values rising; the starter slots hold the best.
    const std::vector<double>& best = lines.back();
    EXPECT_NEAR(best[0], 0, 1e-6);
    EXPECT_NEAR(best[1], 0, 1e-10);
    for (int i = 0; i < c.printed; ++i) {
      ASSERT_EQ(lines[i].size(), 2u);
      if (i > 0) {
        EXPECT_GE(lines[i][1], lines[i - 1][1]);
      }
    }
    if (c.printed > 0) {
      EXPECT_EQ(lines[0][1], best[1]);
      // A line break, x padded to 26 characters, the value unpadded.
      EXPECT_EQ(r.pieces[0], u"\r\n");
      EXPECT_EQ(r.pieces[1].size() + r.pieces[2].size(), 26u);
      EXPECT_EQ(r.pieces[4], u"\r\n");
    }
    EXPECT_EQ(r.values[1], std::max(c.printed, 1));
    EXPECT_EQ(r.values[2], c.next);
    const std::vector<double> array(r.values.begin() + 3, r.values.end());
    for (int k = 0; k < c.stored; ++k) {
      const std::vector<double>& point = c.printed > 0 ? lines[k] : best;
      // The printed texts hold 16 digits.
      EXPECT_NEAR(array[c.begin + 2 * k], point[0], 1e-15 * std::fabs(point[0])) << k;
      EXPECT_NEAR(array[c.begin + 2 * k + 1], point[1], 1e-15 * std::fabs(point[1])) << k;
    }
    const int untouched_from = c.stored > 0 ? c.begin + 2 * c.stored : 0;
    for (int i = untouched_from; i < 10; ++i) EXPECT_EQ(array[i], 0) << i;
  }
}

TEST(Opt, StartsFromTheStarterAndTheArray) {
  // Both start points are refined first (a simplex around each), before any
  // sampling: the first evaluations are the two start points.
  Engine engine;
  ArrayFunctions arrays;
  const Outcome r = engine.Execute(
      u"f(x, y : common n) = if(n < 5, print(x, \" \", y, \"\\r\\n\")), n++, (x - 1)^2 + (y - 2)^2;"
      u"m(: A, a, b, v) = A = test::vec(3), A[1] = -7, A[2] = 8, a = 4, b = 5,"
      u"  qnopt::Opt(@f, qnopt::optout, 0, qnopt::optarray, A, qnopt::optarraybegin, 1,"
      u"  qnopt::optarraystarter, 1, qnopt::optstarter, &a, &b, &v), print(a, \" \", b, \" \", v);"
      u"m();");
  ASSERT_EQ(r.compile_code, 0);
  ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
  const auto lines = Lines(r.text);
  ASSERT_EQ(lines.size(), 6u) << Narrow(r.text);
  EXPECT_EQ(lines[0], (std::vector<double>{4, 5}));
  EXPECT_EQ(lines[1], (std::vector<double>{3.6, 5}));
  EXPECT_EQ(lines[2], (std::vector<double>{4, 4.5}));
  EXPECT_NEAR(lines[5][0], 1, 1e-6);
  EXPECT_NEAR(lines[5][1], 2, 1e-6);
  EXPECT_NEAR(lines[5][2], 0, 1e-12);
}

TEST(Opt, RunErrorInsideTheFunctionKeepsWhatWasFound) {
  // The 5th evaluation, in the middle of the first scan of the candidates,
  // raises an error of its own. The search stops at its next poll, before
  // the next scan; the points evaluated until then (the engine gives 0 for
  // them) are not taken for results: every printed value is a true value of
  // f, never below 1.
  Engine engine;
  const Outcome r = engine.Execute(
      u"f(x : common calls) = calls++, if(calls == 5, qnopt::Opt(1)), (x - 3)^2 + 1;"
      u"qnopt::Opt(@f, qnopt::optmax, 10, qnopt::optnum, 5);");
  ASSERT_EQ(r.compile_code, 0);
  EXPECT_EQ(r.run_result, 1);
  EXPECT_EQ(r.error_name, u"qnopt::Opt");
  EXPECT_EQ(r.error_code, 1);
  const auto lines = Lines(r.text);
  ASSERT_GE(lines.size(), 1u) << Narrow(r.text);
  for (const auto& line : lines) {
    if (line.size() != 2) continue;  // the engine's report
    const double value = (line[0] - 3) * (line[0] - 3) + 1;
    EXPECT_NEAR(line[1], value, 1e-12 * value);
  }
}

TEST(Opt, SmallestCandidateCountIsAccepted) {
  Engine engine;
  const Outcome r = engine.Execute(u"f(x) = (x - 3)^2; qnopt::Opt(@f, qnopt::optmax, 10, qnopt::optout, 0);");
  ASSERT_EQ(r.compile_code, 0);
  EXPECT_EQ(r.run_result, 0);
  EXPECT_EQ(r.values, std::vector<double>{1});
}

TEST(Opt, RefinementsKeepToTheRangesAndTheConstraint) {
  // The simplex refinements used to step out of the ranges toward the free
  // minimum (3, 3), and their points were dropped: the best point left was a
  // sampled one, 6.6 to 9.4 instead of 5. Each run has its own seed (the
  // clock); every one must find the corner, without evaluating f outside
  // the ranges.
  struct Case {
    const char* name;
    const char16_t* call;
    std::vector<double> best;
  };
  const std::vector<Case> cases = {
      {"a corner of the ranges", u"qnopt::Opt(@f, qnopt::optrange, 0, 1, 0, 2)", {1, 2, 5}},
      {"a corner, with the continued-fraction and deep simplex refinements",
       u"qnopt::Opt(@f, qnopt::optrange, 0, 1, 0, 2, qnopt::optwayconfra, qnopt::optwaysimdeep)",
       {1, 2, 5}},
      {"on the constraint's boundary", u"qnopt::Opt(@h, qnopt::optconfun, @g)", {0.5, 0.5, 0.5}},
  };
  Engine engine;
  for (const Case& c : cases) {
    for (int run = 0; run < 12; ++run) {
      SCOPED_TRACE(std::string(c.name) + ", run " + std::to_string(run));
      const Outcome r = engine.Execute(
          u"f(x, y : common outside) = if(x < 0 || x > 1 || y < 0 || y > 2, outside++), (x - 3)^2 + (y - "
          u"3)^2;"
          u"h(x, y) = x^2 + y^2; g(x, y) = x + y >= 1;"
          u"n(: common outside) = outside;"
          u"outside(: common outside) = outside = 0;"
          u"outside();" +
          std::u16string(c.call) + u"; n();");
      ASSERT_EQ(r.compile_code, 0);
      ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
      const auto lines = Lines(r.text);
      ASSERT_GE(lines.size(), 1u) << Narrow(r.text);
      ASSERT_EQ(lines[0].size(), 3u);
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(lines[0][j], c.best[j], 1e-6) << j;
      EXPECT_EQ(r.values.back(), 0);  // no evaluation of f outside the ranges
    }
  }
}

}  // namespace
}  // namespace qnopttest
