// qnopt::solve run from scripts through the real engine: errors, the roots
// of small systems against scipy's (fixtures/solve_roots.txt, made by
// fixtures/make_solve_roots.py), systems without solutions, ranges, and what
// goes to the output, the array and the argument slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/extensions/opt/search_script_support.h"

namespace qnopttest {
namespace {

// One call of solve that must fail: args is spliced between "qnopt::solve(" and ");" in the script
// that the test builds, and code is the number the run error has to carry. The functions named in
// args are defined at the head of that same script.
struct ErrorCase {
  const char16_t* args;  // arguments of solve; s is a system of one equation
  int32_t code;
};

// All cases share one engine, so each failed run must leave it able to compile and run the next
// script; compile_code is asserted to be 0 anew for every case.
TEST(Solve, ErrorCodes) {
  const std::vector<ErrorCase> cases = {
      {u"", 4},
      {u"@s, qnopt::optmax", 4},
      {u"@s, qnopt::optnum, 2, qnopt::opteps", 4},
      {u"1", 1},
      {u"@k", 2},
      {u"@p3", 2},
      {u"@s, qnopt::optbuf, 1", 5},
      {u"@s, qnopt::optconfun, @s", 5},
      {u"@s, 31.2, 1", 5},
      {u"@s, qnopt::optstep, 1", 6},
      {u"@s, qnopt::optstep, 0", 6},
      {u"@s, qnopt::optdx, 0", 6},
      {u"@s, qnopt::optmax, 9", 6},
      {u"@s, qnopt::opteps, 1", 6},
      {u"@s, qnopt::optmode, -1", 6},
      {u"@s, qnopt::optdeep, -1", 6},
      {u"@s, qnopt::optsameeps, 1", 6},
      {u"@s, qnopt::optsameabs, -0.5", 6},
      {u"@s, qnopt::optexpand, 0", 6},
      {u"@s, qnopt::optmin0, 0", 6},
      {u"@s, qnopt::optnum, 0", 6},
      // NaN is no count or index: refused, not read as 0.
      {u"@s, qnopt::optmode, sqrt(-1)", 6},
      {u"@s, qnopt::optdeep, sqrt(-1)", 6},
      {u"@s, qnopt::optnum, sqrt(-1)", 6},
      {u"@s, qnopt::optarraybegin, sqrt(-1)", 6},
      {u"@s, qnopt::optrange, 3, 3", 6},
  };
  Engine engine;
  ASSERT_EQ(engine.LoadResult(), 1);
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(Narrow(c.args));
    // k has no parameters and p3 has three, while solve wants a system such as s with as many
    // residuals as unknowns. That is why @k and @p3 expect code 2, and the plain number 1, which
    // refers to no function, expects code 1.
    const Outcome r = engine.Execute(
        u"s(x, r) = r = x^2 - 2; k = 1; p3(x, y, z) = x;"
        u"qnopt::solve(" +
        std::u16string(c.args) + u");");
    ASSERT_EQ(r.compile_code, 0);
    ExpectRunError(r, u"qnopt::solve", c.code);
    // A printed solution is a line break followed by at least two more pieces, so this fails only
    // on output of that shape. Other text, such as an error report, is let through.
    EXPECT_TRUE(r.pieces.empty() || r.pieces[0] != u"\r\n" || r.pieces.size() < 3) << "printed a result";
  }
}

// The roots of each fixture system, by name.
std::map<std::string, std::vector<std::vector<double>>> FixtureRoots() {
  // Each fixture line is a name followed by the coordinates of one root, and a name that comes
  // back adds another root. The number of lines under a name is therefore the number of roots
  // solve must find.
  std::map<std::string, std::vector<std::vector<double>>> roots;
  // A file that cannot be opened yields no lines and so an empty map, which shows up in the caller
  // as a failed lookup of the first fixture.
  std::ifstream in(SOLVE_ROOTS_FIXTURE);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    std::vector<double> x;
    double v;
    while (fields >> v) x.push_back(v);
    roots[name].push_back(x);
  }
  return roots;
}

// The printed roots are matched one to one against the fixture, because solve may print them in
// another order than the fixture lists them.
TEST(Solve, FindsEveryRootOfSmallSystems) {
  struct Case {
    const char* fixture;
    const char16_t* system;  // the function s
    const char16_t* options;
  };
  const std::vector<Case> cases = {
      {"square_root_2", u"s(x, r) = r = x^2 - 2;", u", qnopt::optnum, 2"},
      {"circle_hyperbola", u"s(x, y, r1, r2) = r1 = x^2 + y^2 - 4, r2 = x*y - 1;", u""},
      {"rosenbrock", u"s(x, y, r1, r2) = r1 = 10*(y - x^2), r2 = 1 - x;", u""},
      {"exponential_pair", u"s(x, y, r1, r2) = r1 = exp(x) - y - 2, r2 = x^2 + y^2 - 5;", u""},
      {"three_quadrics",
       u"s(x, y, z, r1, r2, r3) = r1 = x^2 + y^2 + z^2 - 1, r2 = 2*x^2 + y^2 - 4*z, r3 = 3*x^2 - 4*y + z^2;",
       u", qnopt::optautorange, 1"},
  };
  const auto fixtures = FixtureRoots();
  Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const auto it = fixtures.find(c.fixture);
    ASSERT_NE(it, fixtures.end());
    const std::vector<std::vector<double>>& expected = it->second;
    const Outcome r = engine.Execute(std::u16string(c.system) + u"qnopt::solve(@s" + c.options + u");");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    // Comparing with a vector of one element checks two things: the script left exactly one value,
    // and that value, the result of solve, is the number of roots in the fixture.
    ASSERT_EQ(r.values, std::vector<double>{static_cast<double>(expected.size())}) << Narrow(r.text);
    const auto lines = Lines(r.text);
    ASSERT_EQ(lines.size(), expected.size());
    std::vector<bool> matched(expected.size(), false);
    for (const auto& line : lines) {
      // k is the number of unknowns. A printed line holds the k coordinates and then the residual,
      // so the line of x^2 - 2 has two values and that of three_quadrics four.
      const std::size_t k = expected[0].size();
      ASSERT_EQ(line.size(), k + 1);
      EXPECT_LT(line[k], 1e-6);  // the root-mean-square residual
      bool found = false;
      for (std::size_t e = 0; e < expected.size() && !found; ++e) {
        double d = 0;
        // d becomes the largest difference in a single coordinate, so every unknown has to agree
        // with the root and not just their average.
        for (std::size_t j = 0; j < k; ++j) d = std::max(d, std::fabs(line[j] - expected[e][j]));
        // A root that is already taken cannot match again. If 1.414 were printed twice and -1.414
        // never, the second line would find no partner and fail, although the number of lines is
        // right.
        if (d < 1e-9 && !matched[e]) matched[e] = found = true;
      }
      EXPECT_TRUE(found) << Narrow(r.text);
    }
  }
}

TEST(Solve, RangesTheWantedNumberAndTolerance) {
  struct Case {
    const char* name;
    const char16_t* call;
    double result;
    // Left empty where the position is not checked: with one root wanted of the circle and
    // hyperbola, whichever is found will do, and only the count and the residual are tested.
    std::vector<double> roots;  // x of each printed line, in any order
    // An exclusive upper bound for the last value of each line. The cases without a solution print
    // no line, so their 0 is never compared.
    double largest_residual;
  };
  const std::vector<Case> cases = {
      {"range keeps the positive root",
       u"qnopt::solve(@s, qnopt::optrange, 0, 10)",
       1,
       {1.4142135623730951},
       1e-6},
      {"one wanted", u"qnopt::solve(@c, qnopt::optnum, 1)", 1, {}, 1e-6},
      {"tighter tolerance",
       u"qnopt::solve(@s, qnopt::opteps, 1e-12)",
       2,
       {-1.4142135623730951, 1.4142135623730951},
       1e-12},
      {"more effort",
       u"qnopt::solve(@s, qnopt::optmode, 3, qnopt::optdeep, 1)",
       2,
       {-1.4142135623730951, 1.4142135623730951},
       1e-6},
      {"no real solution", u"qnopt::solve(@none)", 0, {}, 0},
      {"residual never written", u"qnopt::solve(@lazy)", 0, {}, 0},
  };
  Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // lazy computes x^2 - 2 but never assigns it to r. Its residual slot thus says nothing about
    // x, and the expected result 0 means that no sampled point may be taken for a root on the
    // strength of it.
    const Outcome r = engine.Execute(
        u"s(x, r) = r = x^2 - 2; c(x, y, r1, r2) = r1 = x^2 + y^2 - 4, r2 = x*y - 1;"
        u"none(x, r) = r = x^2 + 1; lazy(x, r) = x^2 - 2;" +
        std::u16string(c.call) + u";");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    EXPECT_EQ(r.values, std::vector<double>{c.result});
    const auto lines = Lines(r.text);
    // The returned count and the printed lines must agree; without this check a root could be
    // counted but not printed.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.result)) << Narrow(r.text);
    for (const auto& line : lines) EXPECT_LT(line.back(), c.largest_residual);
    for (double x : c.roots) {
      const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::vector<double>& l) {
        return std::fabs(l[0] - x) < 1e-9;
      });
      EXPECT_TRUE(found) << x;
    }
  }
}

TEST(Solve, PrintsTheBestNonSolutionsWhenAskedTo) {
  // x^2 + 1 has no real root; its residual is smallest (1) at x = 0.
  Engine engine;
  const Outcome r = engine.Execute(u"none(x, r) = r = x^2 + 1; qnopt::solve(@none, qnopt::optoutmin, 1);");
  ASSERT_EQ(r.compile_code, 0);
  // The lines asked for with optoutmin are not solutions, so the result stays 0 although something
  // is printed.
  EXPECT_EQ(r.values, std::vector<double>{0});
  const auto lines = Lines(r.text);
  ASSERT_GE(lines.size(), 1u);
  ASSERT_LE(lines.size(), 10u);
  // The tolerances differ because x^2 + 1 is flat at its minimum: an error of 1e-6 in x changes
  // the residual by only 1e-12.
  EXPECT_NEAR(lines[0][0], 0, 1e-6);
  EXPECT_NEAR(lines[0][1], 1, 1e-12);
  // Unpadded residual after the padded unknown.
  EXPECT_EQ(r.pieces[0], u"\r\n");
  EXPECT_EQ(r.pieces[1].size() + r.pieces[2].size(), 26u);
}

TEST(Solve, StoresAndWritesBack) {
  struct Case {
    const char* name;
    int begin;
    // The index that must stand in nx after the call. Each stored point takes two elements, the
    // unknown and its residual: from 1, two roots lead to 1 + 2 * 2 = 5; from 3, one root fills 3
    // and 4 and leads to 5. From 5 a single element is left, too few for a point, so nx stays 5.
    double next;
    int stored;  // points of 2 values into the 6 elements
  };
  const std::vector<Case> cases = {
      {"both roots", 1, 5, 2},
      {"room for one", 3, 5, 1},
      {"no room", 5, 5, 0},
      {"negative begin", -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so that no common variable or array element left by the previous
    // case can satisfy the checks.
    Engine engine;
    ArrayFunctions arrays;
    // m keeps its array and results in common variables, and the small functions after it read
    // them back one by one, which turns them into values the test can see.
    const Outcome r = engine.Execute(
        u"s(x, r) = r = x^2 - 2;"
        u"m(: a, v, nx : common A, R, NX, AA, VV) = A = test::vec(6), a = 7, v = 7, nx = " +
        Widen(std::to_string(c.begin)) +
        u", R = qnopt::solve(@s, qnopt::optout, 0, qnopt::optarray, A, qnopt::optarraybegin, &nx,"
        u"  qnopt::optstarter, &a, &v), NX = nx, AA = a, VV = v, 0;"
        u"m(); res(: common R) = R; nx(: common NX) = NX; aa(: common AA) = AA; vv(: common VV) = VV;"
        u"at(i : common A) = A[i]; res(); nx(); aa(); vv(); at(0); at(1); at(2); at(3); at(4); at(5);");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    EXPECT_TRUE(r.pieces.empty());
    // One value per call in the script: 0 is m itself, 1 the result of solve, 2 nx, 3 and 4 the
    // starter slots a and v, and 5 to 10 the six array elements.
    ASSERT_EQ(r.values.size(), 11u);
    // Two roots are reported even where the array has room for one or none: the array limits what
    // is stored, not what is found.
    EXPECT_EQ(r.values[1], 2);
    EXPECT_EQ(r.values[2], c.next);
    EXPECT_NEAR(std::fabs(r.values[3]), std::sqrt(2.0), 1e-12);  // the best solution
    EXPECT_LT(r.values[4], 1e-6);                                // and its residual
    const std::vector<double> array(r.values.begin() + 5, r.values.end());
    for (int k = 0; k < c.stored; ++k) {
      // The absolute value is compared because either root of 2 may be ranked first.
      EXPECT_NEAR(std::fabs(array[c.begin + 2 * k]), std::sqrt(2.0), 1e-12) << k;
      EXPECT_LT(array[c.begin + 2 * k + 1], 1e-6) << k;
    }
    if (c.stored > 0) {
      EXPECT_EQ(array[c.begin], r.values[3]);  // the best first
    }
    // What lies behind the stored points must still be 0. With one point stored from 3 the loop
    // starts at 3 + 2 = 5; with nothing stored it covers the whole array.
    for (int i = c.stored > 0 ? c.begin + 2 * c.stored : 0; i < 6; ++i) EXPECT_EQ(array[i], 0) << i;
  }
}

TEST(Solve, StarterIsPolishedFirstAndKeptWhenThereIsNoSolution) {
  Engine engine;
  // s prints its arguments only while the common counter n is below 1, so the first line of output
  // is the very first point that solve evaluates. m and e then print their slots after solve has
  // returned.
  const Outcome r = engine.Execute(
      u"s(x, y, r1, r2 : common n) = if(n < 1, print(x, \" \", y, \"\\r\\n\")), n++, r1 = x^2 + y^2 - 4,"
      u"  r2 = x*y - 1;"
      u"none(x, r) = r = x^2 + 1;"
      u"m(: a, b, v) = a = 1.9, b = 0.5, qnopt::solve(@s, qnopt::optout, 0, qnopt::optnum, 1,"
      u"  qnopt::optstarter, &a, &b, &v), print(a, \" \", b, \" \", v);"
      u"e(: a, v) = a = 3, v = 4, qnopt::solve(@none, qnopt::optout, 0, qnopt::optstarter, &a, &v),"
      u"  print(\"\\r\\n\", a, \" \", v);"
      u"m(); e();");
  ASSERT_EQ(r.compile_code, 0);
  const auto lines = Lines(r.text);
  ASSERT_EQ(lines.size(), 3u) << Narrow(r.text);
  EXPECT_EQ(lines[0], (std::vector<double>{1.9, 0.5}));  // the start is evaluated first
  // The root nearest the start, found from it.
  EXPECT_NEAR(lines[1][0], 1.9318516525781364, 1e-9);
  // The system has four real roots, this one, its mirror image with x and y exchanged, and the
  // negatives of both. As optnum is 1, solve may stop at any of them, so hitting this one shows
  // that the search began at the starter.
  EXPECT_NEAR(lines[1][1], 0.5176380902050416, 1e-9);
  EXPECT_LT(lines[1][2], 1e-6);
  EXPECT_EQ(lines[2], (std::vector<double>{3, 4}));  // no solution: the slots keep their values
}

TEST(Solve, RunErrorInsideTheFunctionFindsNoFalseSolutions) {
  // An error raised inside the system during the first sampling: the engine
  // evaluates nothing more (its residual slots are left alone), and none of
  // the points sampled afterwards passes for a solution.
  for (const char16_t* when : {u"50", u"400", u"3000"}) {
    SCOPED_TRACE(Narrow(when));
    Engine engine;
    // The system itself calls qnopt::solve(1) at the chosen evaluation, which raises the error
    // with code 1 seen in the table of error codes. That is why the error below carries the name
    // of solve.
    const Outcome r =
        engine.Execute(u"s(x, r : common calls) = calls++, if(calls == " + std::u16string(when) +
                       u", qnopt::solve(1)), r = x^2 - 2;"
                       u"qnopt::solve(@s);");
    ASSERT_EQ(r.compile_code, 0);
    EXPECT_EQ(r.run_result, 1);
    EXPECT_EQ(r.error_name, u"qnopt::solve");
    EXPECT_EQ(r.error_code, 1);
    for (const auto& line : Lines(r.text)) {
      if (line.size() != 2) continue;  // the engine's report
      // x itself is tested, not the printed residual: once the error has occurred r is no longer
      // written, so a small value left in its slot would prove nothing about the point.
      EXPECT_NEAR(line[0] * line[0], 2, 1e-6) << Narrow(r.text);
    }
  }
}

}  // namespace
}  // namespace qnopttest
