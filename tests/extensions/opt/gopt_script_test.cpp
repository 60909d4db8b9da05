// qnopt::GOpt and qnopt::RGOpt run from scripts through the real engine:
// errors, the scan intervals, minima of classic functions, constraints and
// ranges, and what goes to the output, the array and the argument slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "extensions/common/format_real.h"
#include "tests/extensions/opt/search_script_support.h"

namespace qnopttest {
namespace {

struct ErrorCase {
  const char16_t* call;  // the whole call
  const char16_t* name;
  int32_t code;
};

// f and p have two parameters, k none, a assigns to its parameter, one has
// one parameter, half is 0 at the default start (1, 1).
constexpr const char16_t* kErrorFunctions =
    u"f(x, y) = x^2 + y^2; p(x, y) = x*y + 2; k = 1; a(x, y) = x = 2, x; one(x) = x;"
    u"half(x, y) = x < 0.5;";

TEST(GOpt, ErrorCodes) {
  const std::vector<ErrorCase> cases = {
      {u"qnopt::GOpt()", u"qnopt::GOpt", 3},
      {u"qnopt::GOpt(@f, qnopt::optmax)", u"qnopt::GOpt", 3},
      {u"qnopt::GOpt(@f, qnopt::optout, 0, qnopt::opteps)", u"qnopt::GOpt", 3},
      {u"qnopt::GOpt(1)", u"qnopt::GOpt", 1},
      {u"qnopt::GOpt(@k)", u"qnopt::GOpt", 1},
      {u"qnopt::GOpt(@a)", u"qnopt::GOpt", 2},
      {u"qnopt::GOpt(@f, qnopt::optrange, 0, 1, 0, 1)", u"qnopt::GOpt", 4},
      {u"qnopt::GOpt(@f, qnopt::optbase, 1)", u"qnopt::GOpt", 4},
      {u"qnopt::GOpt(@f, 31.5, 1)", u"qnopt::GOpt", 4},
      {u"qnopt::GOpt(@f, qnopt::optmode, 3)", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optcontract, 0)", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optcontract, 1.01)", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optmax, 1)", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optarraybegin, -1)", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optstep, 0.99)", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optexpand, 0.5)", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optfast, 1.5)", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::opteps, sqrt(-1))", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optnum, 0)", u"qnopt::GOpt", 5},
      // NaN is no count, index or switch: refused, not read as 0.
      {u"qnopt::GOpt(@f, qnopt::optmode, sqrt(-1))", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optdebug, sqrt(-1))", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optdeep, sqrt(-1))", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optmax, sqrt(-1))", u"qnopt::GOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optarraybegin, sqrt(-1))", u"qnopt::GOpt", 5},
      {u"qnopt::OneOpt(@f, qnopt::optmode, sqrt(-1))", u"qnopt::OneOpt", 5},
      {u"qnopt::OneOpt(@f, qnopt::optdebug, sqrt(-1))", u"qnopt::OneOpt", 5},
      {u"qnopt::OneOpt(@f, qnopt::optmaxmax, sqrt(-1))", u"qnopt::OneOpt", 5},
      {u"qnopt::ROneOpt(@f, @p, qnopt::optit, sqrt(-1))", u"qnopt::ROneOpt", 5},
      {u"qnopt::GOpt(@f, qnopt::optarray, 2.5)", u"qnopt::GOpt", 7},
      {u"qnopt::RGOpt(@f)", u"qnopt::RGOpt", 3},
      {u"qnopt::RGOpt(@f, @one)", u"qnopt::RGOpt", 1},
      {u"qnopt::RGOpt(@f, @k)", u"qnopt::RGOpt", 1},
      {u"qnopt::RGOpt(@f, @a)", u"qnopt::RGOpt", 2},
      {u"qnopt::RGOpt(@f, @p, qnopt::optdeep)", u"qnopt::RGOpt", 3},
      {u"qnopt::RGOpt(@f, @p, qnopt::optmaxmax, 1)", u"qnopt::RGOpt", 4},
      {u"qnopt::RGOpt(@f, @half)", u"qnopt::RGOpt", 5},
      {u"qnopt::RGOpt(@f, @p, qnopt::optrange, 0, 1, 1, 1)", u"qnopt::RGOpt", 5},
      {u"qnopt::RGOpt(@f, @p, qnopt::optrange, 0, 1, 0, 1, qnopt::optstarter, 2, 0.5, 0)", u"qnopt::RGOpt",
       5},
      {u"qnopt::RGOpt(@f, @p, qnopt::optbuf, 0)", u"qnopt::RGOpt", 5},
      {u"qnopt::RGOpt(@f, @p, qnopt::optarray, 1)", u"qnopt::RGOpt", 7},
  };
  Engine engine;
  ASSERT_EQ(engine.LoadResult(), 1);
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(Narrow(c.call));
    const Outcome r = engine.Execute(std::u16string(kErrorFunctions) + c.call + u";");
    ASSERT_EQ(r.compile_code, 0);
    ExpectRunError(r, c.name, c.code);
    EXPECT_EQ(r.text.find(u"\r\n0."), std::u16string::npos) << "printed a result";
  }
}

TEST(GOpt, AcceptsTheBoundaryValuesOfItsOptions) {
  Engine engine;
  const Outcome r = engine.Execute(
      u"f(x) = (x - 2)^2;"
      u"qnopt::GOpt(@f, qnopt::optout, 0, qnopt::optcontract, 1, qnopt::optmax, 2, qnopt::optstep, 1,"
      u"  qnopt::optmode, 2, qnopt::optfast, 0, qnopt::optexpand, 1, qnopt::optsameeps, 0);"
      u"qnopt::GOpt(@f, qnopt::optout, 0, 2.9, 1e-3);");  // 2.9 reads as opteps
  ASSERT_EQ(r.compile_code, 0);
  EXPECT_EQ(r.run_result, 0) << Narrow(r.text);
  EXPECT_EQ(r.values, (std::vector<double>{1, 1}));
}

// The points f was evaluated at, one per printed line.
std::vector<double> EvaluatedPoints(const std::u16string& text) {
  std::vector<double> xs;
  for (const auto& line : Lines(text)) xs.push_back(line[0]);
  return xs;
}

TEST(GOpt, ScanIntervalOfAVariableAtZero) {
  // A start at 0 scans 0 +- 64 * 1e-6. The refinement of the start stops at
  // once here (its difference quotient is tiny): it evaluates 0, 1e-5, and
  // for the classification 0, 1e-5 and -1e-5. One sweep (optdebug 1).
  Engine engine;
  const Outcome r = engine.Execute(
      u"z(x) = print(x, \"\\r\\n\"), 1e-6 * (x - 0.01)^2;"
      u"qnopt::GOpt(@z, qnopt::optdebug, 1, qnopt::optout, 0, qnopt::optstarter, 0, 0);");
  ASSERT_EQ(r.compile_code, 0);
  const std::vector<double> xs = EvaluatedPoints(r.text);
  ASSERT_GT(xs.size(), 20u);
  const std::vector<double> first = {0, 0, 1e-5, 0, 1e-5, -1e-5, -6.4e-5, -6.4e-5 + 1.28e-7};
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(xs[i], first[i], 1e-15) << i;
  double highest = -1;
  for (std::size_t i = 6; i < xs.size(); ++i) {
    EXPECT_GE(xs[i], -6.4e-5 - 1e-15) << i;
    EXPECT_LE(xs[i], 6.4e-5 + 1e-15) << i;
    highest = std::max(highest, xs[i]);
  }
  EXPECT_GT(highest, 6.4e-5 - 64e-6 / 32 - 1e-15);  // walked to the upper end
}

TEST(GOpt, SweepLimitAndContraction) {
  // Evaluations of a slowly converging function: optdebug 1 stops after one
  // sweep, optdebug 2 after two, no limit runs further.
  Engine engine;
  const Outcome r = engine.Execute(
      u"f(x, y : common n) = n++, 100*(y - x^2)^2 + (1 - x)^2;"
      u"run(sweeps : a, b, v : common n) = n = 0, a = -1.2, b = 1,"
      u"  qnopt::GOpt(@f, qnopt::optout, 0, qnopt::optdebug, sweeps, qnopt::optstarter, &a, &b, &v), n;"
      u"run(1); run(2); run(0);");
  ASSERT_EQ(r.compile_code, 0);
  ASSERT_EQ(r.values.size(), 3u);
  EXPECT_GT(r.values[0], 0);
  EXPECT_GT(r.values[1], r.values[0]);
  EXPECT_GT(r.values[2], r.values[1]);
}

struct MinimumCase {
  const char* name;
  const char16_t* call;                     // GOpt or RGOpt of f with the result in the locals a, b, v
  std::vector<std::vector<double>> minima;  // any one of them (the point, then the value)
  double tolerance;
};

TEST(GOpt, MinimaOfClassicFunctions) {
  const std::vector<MinimumCase> cases = {
      {"parabola", u"qnopt::GOpt(@p1, qnopt::optout, 0, qnopt::optstarter, &a, &v)", {{2, 0, 1}}, 2e-5},
      // The scans along the axes end in Rosenbrock's curved valley short of
      // its minimum.
      {"Rosenbrock from (-1.2, 1)",
       u"a = -1.2, b = 1, qnopt::GOpt(@rb, qnopt::optout, 0, qnopt::optstarter, &a, &b, &v)",
       {{1, 1, 0}},
       0.05},
      {"Himmelblau",
       u"qnopt::GOpt(@hb, qnopt::optout, 0, qnopt::optstarter, &a, &b, &v)",
       {{3, 2, 0}, {-2.805118, 3.131312, 0}, {-3.779310, -3.283186, 0}, {3.584428, -1.848126, 0}},
       1e-4},
      {"Himmelblau from (-4, -4)",
       u"a = -4, b = -4, qnopt::GOpt(@hb, qnopt::optout, 0, qnopt::optstarter, &a, &b, &v)",
       {{3, 2, 0}, {-2.805118, 3.131312, 0}, {-3.779310, -3.283186, 0}, {3.584428, -1.848126, 0}},
       1e-4},
      {"Rastrigin with list scans and circles from (4.5, 3.5)",
       u"a = 4.5, b = 3.5, qnopt::GOpt(@ra, qnopt::optout, 0, qnopt::optmode, 1, qnopt::optdeep, 1,"
       u"  qnopt::optstarter, &a, &b, &v)",
       {{0, 0, 0}},
       1e-6},
      {"Rastrigin with list scans and circles from (0.4, -0.3)",
       u"a = 0.4, b = -0.3, qnopt::GOpt(@ra, qnopt::optout, 0, qnopt::optmode, 1, qnopt::optdeep, 1,"
       u"  qnopt::optstarter, &a, &b, &v)",
       {{0, 0, 0}},
       1e-6},
      {"bowl inside a constraint",
       u"a = 1, b = 1, qnopt::RGOpt(@bowl, @left, qnopt::optout, 0, qnopt::optrange, -5, 5, -5, 5,"
       u"  qnopt::optstarter, &a, &b, &v)",
       {{2, 3, 1}},
       1e-4},
  };
  Engine engine;
  for (const MinimumCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = engine.Execute(
        u"p1(x) = (x - 2)^2 + 1;"
        u"rb(x, y) = 100*(y - x^2)^2 + (1 - x)^2;"
        u"hb(x, y) = (x^2 + y - 11)^2 + (x + y^2 - 7)^2;"
        u"ra(x, y) = 20 + x^2 - 10*cos(2*3.14159265358979*x) + y^2 - 10*cos(2*3.14159265358979*y);"
        u"bowl(x, y) = (x - 3)^2 + (y - 3)^2; left(x, y) = x <= 2;"
        u"m(: a, b, v, r) = r = (" +
        std::u16string(c.call) + u"), print(a, \" \", b, \" \", v), r; m();");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    EXPECT_EQ(r.values, std::vector<double>{1});  // nothing printed, no array
    const auto lines = Lines(r.text);
    ASSERT_EQ(lines.size(), 1u) << Narrow(r.text);
    const std::vector<double>& got = lines[0];
    double nearest = 1e300;
    for (const auto& m : c.minima) {
      double d = 0;
      for (std::size_t j = 0; j < m.size(); ++j) d = std::max(d, std::fabs(got[j] - m[j]));
      nearest = std::min(nearest, d);
    }
    EXPECT_LT(nearest, c.tolerance) << Narrow(r.text);
  }
}

TEST(RGOpt, ScansAndCirclesStayInsideItsRanges) {
  // The scan intervals (+-64 times the coordinate) are cut to the ranges, and
  // the circles (radius 64 times the coordinates) leave them entirely, so
  // they evaluate nothing. The refinement evaluates f only inside the ranges
  // as well.
  Engine engine;
  const Outcome r = engine.Execute(
      u"f(x, y : common bad, n, lo, hi) = n++, if(x < -1 || x > 2 || y < 0.5 || y > 3, bad++),"
      u"  lo = min(lo, x), hi = max(hi, x), (x - 3)^2 + (y + 1)^2 + sin(5*x*y);"
      u"g(x, y) = 1;"
      u"m(: a, b, v : common bad, n, lo, hi) = a = 1.5, b = 1, lo = 1.5, hi = 1.5,"
      u"  qnopt::RGOpt(@f, @g, qnopt::optout, 0, qnopt::optrange, -1, 2, 0.5, 3, qnopt::opteps, 1e10,"
      u"  qnopt::optdx, 1e-12, qnopt::optmode, 1, qnopt::optdeep, 1, qnopt::optstarter, &a, &b, &v),"
      u"  print(bad, \" \", n, \" \", lo, \" \", hi, \" \", a, \" \", b);"
      u"m();");
  ASSERT_EQ(r.compile_code, 0);
  const auto lines = Lines(r.text);
  ASSERT_EQ(lines.size(), 1u) << Narrow(r.text);
  const std::vector<double>& got = lines[0];
  EXPECT_EQ(got[0], 0);  // no evaluation outside
  EXPECT_GT(got[1], 50);
  EXPECT_EQ(got[2], -1);                   // the scan of x starts at the lower bound
  EXPECT_GT(got[3], 2 - 3.0 / 32 - 1e-9);  // and walks up to the upper one
  EXPECT_GE(got[4], -1);
  EXPECT_LE(got[4], 2);
  EXPECT_GE(got[5], 0.5);
  EXPECT_LE(got[5], 3);
}

TEST(RGOpt, StartsAtTheMiddleOfItsRanges) {
  Engine engine;
  const Outcome r = engine.Execute(
      u"f(x, y : common first) = if(first == 0, first = 1, print(x, \" \", y, \"\\r\\n\")), x^2 + y^2;"
      u"g(x, y) = 1;"
      u"qnopt::RGOpt(@f, @g, qnopt::optout, 0, qnopt::optdebug, 1, qnopt::optrange, 2, 4, -3, -2);");
  ASSERT_EQ(r.compile_code, 0);
  const auto lines = Lines(r.text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], (std::vector<double>{3, -2.5}));
}

// The script that runs GOpt on a function with a row of local minima
// (x = 0, +-0.995, +-1.99, ...; y = 2) and leaves the results in commons:
// the array A (12 elements), the slots of optbuf, optit and optarraybegin
// (which starts at `begin`), the optstarter slots and the result.
constexpr double kBestValue = 0.99495906210071;  // at x = +-0.995, where the search ends from (3, 3)

std::u16string OutputScript(const std::u16string& options, int begin = 2) {
  return u"f(x, y) = 10 + x^2 - 10*cos(2*3.14159265358979*x) + (y - 2)^2;"
         u"m(: a, b, v, nb, it, nx : common A, R, NB, IT, NX, V) = A = test::vec(12), a = 3, b = 3,"
         u"  nb = 10, it = 10, nx = " +
         Widen(std::to_string(begin)) +
         u", R = qnopt::GOpt(@f, qnopt::optbuf, &nb, qnopt::optit, &it,"
         u"  qnopt::optstarter, &a, &b, &v" +
         options +
         u"), NB = nb, IT = it, NX = nx, V = v, 0;"
         u"m();"
         u"res(: common R) = R; nb(: common NB) = NB; it(: common IT) = IT; nx(: common NX) = NX;"
         u"v(: common V) = V; at(i : common A) = A[i];"
         u"res(); nb(); it(); nx(); v(); at(0); at(2); at(3); at(4); at(5); at(6); at(7); at(8); at(10);";
}

TEST(GOpt, PrintsStoresAndWritesBack) {
  Engine engine;
  ArrayFunctions arrays;
  const Outcome r =
      engine.Execute(OutputScript(u", qnopt::optnum, 3, qnopt::optarray, A, qnopt::optarraybegin, &nx"));
  ASSERT_EQ(r.compile_code, 0);
  ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
  ASSERT_EQ(r.values.size(), 15u);
  const std::vector<double> v(r.values.begin() + 1, r.values.end());
  const double result = v[0], longest = v[1], iterations = v[2], next = v[3], best = v[4];
  // Printed lines: each the point padded to 26 characters, then the value.
  const auto lines = Lines(r.text);
  ASSERT_GE(lines.size(), 1u);
  ASSERT_LE(lines.size(), 3u);
  ASSERT_EQ(lines[0].size(), 3u);
  EXPECT_NEAR(lines[0][2], best, 1e-15 * best);  // 16 digits printed
  EXPECT_NEAR(best, kBestValue, 1e-9);
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i][2], lines[i - 1][2]);
  ASSERT_GE(r.pieces.size(), 6u);
  EXPECT_EQ(r.pieces[0], u"\r\n");
  EXPECT_EQ(r.pieces[1].size() + r.pieces[2].size(), 26u);
  EXPECT_EQ(r.pieces[2], std::u16string(r.pieces[2].size(), u' '));
  EXPECT_EQ(r.pieces[5], numora::ext::FormatReal(16, best));  // the value, unpadded
  // Three elements per point from element 2 on, as many points as fit.
  EXPECT_EQ(result, std::min<double>(lines.size(), 3));
  EXPECT_EQ(next, 2 + 3 * result);
  EXPECT_EQ(v[5], 0);  // element 0 untouched
  EXPECT_NEAR(std::fabs(v[6]), 0.995, 1e-3);
  EXPECT_NEAR(v[7], 2, 1e-4);
  EXPECT_EQ(v[8], best);
  if (lines.size() >= 3) {
    EXPECT_NEAR(v[13], lines[2][2], 1e-15 * lines[2][2]);
  }  // the third point's value, last element
  EXPECT_GE(longest, 0);
  EXPECT_LE(longest, 10);
  EXPECT_GE(iterations, 1);
  EXPECT_LE(iterations, 10);
}

TEST(GOpt, ArrayTooSmallOrAbsent) {
  struct Case {
    const char* name;
    const char16_t* options;
    int begin;
    double result;
    double next;
  };
  const std::vector<Case> cases = {
      // Only 12 elements: from element 10 on no point fits, and the slot
      // gets its own value back; from 9 on one point does.
      {"too small", u", qnopt::optarray, A, qnopt::optarraybegin, &nx", 10, 0, 10},
      {"room for one", u", qnopt::optarray, A, qnopt::optarraybegin, &nx", 9, 1, 12},
      {"no array, printing off", u", qnopt::optout, 0", 2, 1, 2},
      {"array handle 0 means none", u", qnopt::optout, 0, qnopt::optarray, 0", 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    ArrayFunctions arrays;
    const Outcome r = engine.Execute(OutputScript(c.options, c.begin));
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    ASSERT_EQ(r.values.size(), 15u);
    EXPECT_EQ(r.values[1], c.result);
    EXPECT_EQ(r.values[4], c.next);
    EXPECT_NEAR(r.values[5], kBestValue, 1e-9);  // the optstarter slots are filled all the same
  }
}

TEST(GOpt, StartFromTheArray) {
  // With optarraystarter the start is read from the array at optarraybegin:
  // the first point evaluated is (7, -6).
  Engine engine;
  ArrayFunctions arrays;
  const Outcome r = engine.Execute(
      u"f(x, y : common first) = if(first == 0, first = 1, print(x, \" \", y, \"\\r\\n\")), x^2 + y^2;"
      u"m(: A) = A = test::vec(4), A[1] = 7, A[2] = -6, qnopt::GOpt(@f, qnopt::optout, 0, qnopt::optdebug, 1,"
      u"  qnopt::optarray, A, qnopt::optarraybegin, 1, qnopt::optarraystarter, 1);"
      u"m();");
  ASSERT_EQ(r.compile_code, 0);
  const auto lines = Lines(r.text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], (std::vector<double>{7, -6}));
}

TEST(GOpt, RunErrorInsideTheFunctionStillPrintsTheBest) {
  Engine engine;
  const Outcome r = engine.Execute(
      u"f(x : common calls) = calls++, if(calls == 200, qnopt::GOpt(1)), (x - 2)^2;"
      u"qnopt::GOpt(@f);");
  ASSERT_EQ(r.compile_code, 0);
  EXPECT_EQ(r.run_result, 1);
  EXPECT_EQ(r.error_name, u"qnopt::GOpt");
  EXPECT_EQ(r.error_code, 1);
  ASSERT_GE(r.pieces.size(), 3u);
  EXPECT_EQ(r.pieces[0], u"\r\n");
}

TEST(RGOpt, RunErrorOfTheConstraintAtTheStartEndsTheCallQuietly) {
  // The error raised inside g stays the pending one: neither search adds its
  // own or prints a result line (the engine shows the error's message).
  for (const char16_t* call : {u"qnopt::RGOpt(@f, @g)", u"qnopt::ROneOpt(@f, @g)"}) {
    SCOPED_TRACE(Narrow(call));
    Engine engine;
    const Outcome r =
        engine.Execute(u"f(x, y) = x^2 + y^2; g(x, y) = qnopt::GOpt(1), 1;" + std::u16string(call) + u";");
    ASSERT_EQ(r.compile_code, 0);
    ExpectRunError(r, u"qnopt::GOpt", 1);
    EXPECT_TRUE(Lines(r.text).empty()) << Narrow(r.text);
  }
}

TEST(RGOpt, RefinementsKeepToTheRangesAndTheConstraint) {
  // The refinement went to the free minimum, which the ranges or the
  // constraint exclude, and its point was dropped: on x^2 + y^2 with
  // x + y >= 1 the search stayed at its start (1, 1), value 2. Now a refined
  // point is moved back onto the ranges and pulled back to where the
  // constraint admits it; f is never evaluated outside the ranges.
  struct Case {
    const char* name;
    const char16_t* call;
    std::vector<double> best;
    double tolerance;
  };
  const std::vector<Case> cases = {
      {"the boundary of a constraint", u"qnopt::RGOpt(@h, @g)", {0.5, 0.5, 0.5}, 1e-6},
      {"a corner of the ranges", u"qnopt::RGOpt(@f, @one, qnopt::optrange, 0, 1, 0, 2)", {1, 2, 5}, 1e-9},
  };
  Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = engine.Execute(
        u"f(x, y : common outside) = if(x < 0 || x > 1 || y < 0 || y > 2, outside++), (x - 3)^2 + (y - 3)^2;"
        u"one(x, y) = 1; h(x, y) = x^2 + y^2; g(x, y) = x + y >= 1;"
        u"n(: common outside) = outside;" +
        std::u16string(c.call) + u"; n();");
    ASSERT_EQ(r.compile_code, 0);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    const auto lines = Lines(r.text);
    ASSERT_GE(lines.size(), 1u) << Narrow(r.text);
    ASSERT_EQ(lines[0].size(), 3u);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(lines[0][j], c.best[j], c.tolerance) << j;
    EXPECT_EQ(r.values.back(), 0);  // no evaluation of f outside the ranges
  }
}

}  // namespace
}  // namespace qnopttest
