// qnopt::linefun, qnopt::OneOpt, qnopt::ROneOpt and qnopt::ROptIni run from
// scripts through the real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/extensions/opt/qnopt_script_fixture.h"

namespace qnopttest {
namespace {

using SnakeScriptTest = QnOptScriptTest;

struct ErrorCase {
  const char16_t* call;
  int32_t code;
};

void ExpectErrors(QnOptScriptTest& t, const std::u16string& definitions, const std::u16string& name,
                  const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    const std::u16string source = definitions + c.call + u";";
    SCOPED_TRACE(Narrow(source));
    const Outcome r = t.Run(source);
    ExpectRunError(r, name, c.code);
  }
}

TEST_F(SnakeScriptTest, LinefunErrors) {
  ExpectErrors(*this, u"f(x) = x; g(x, y) = x + y; a(x) = x = 1; h(x, y, z, w) = x;", u"qnopt::linefun",
               {
                   {u"qnopt::linefun(@f, 11, 5, 1)", 3},
                   {u"qnopt::linefun(5, 11, 5, 1, 2, 0)", 1},
                   {u"qnopt::linefun(@a, 11, 5, 1, 2, 0)", 2},
                   {u"qnopt::linefun(@f, 11, 5, 1, 2, 0, 0)", 3},
                   {u"qnopt::linefun(@g, 11, 5, 1, 2, 0)", 3},
                   {u"qnopt::linefun(@g, 5, 1, 1, 1, 1, 0, 0)", 4},  // K below 3n
                   {u"qnopt::linefun(@f, 11, -1, 1, 2, 0)", 4},
                   {u"qnopt::linefun(@f, 11, 11, 1, 2, 0)", 4},
                   {u"qnopt::linefun(@f, 11, 5, 0.5, 2, 0)", 4},
                   {u"qnopt::linefun(@f, 11, 0/0, 1, 2, 0)", 4},  // NaN is no index, not 0
                   {u"qnopt::linefun(@f, 0/0, 5, 1, 2, 0)", 4},
                   {u"qnopt::linefun(@h, 12, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0)", 4},  // side 2
               });
}

TEST_F(SnakeScriptTest, LinefunMapsTheIndexOntoTheGridAndEvaluatesThere) {
  struct Case {
    const char* what;
    const char16_t* call;  // a script whose values are f's value and the point
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {"the middle digit of 11 is the centre",
       u"f(x) = x^2 + 1; s(: x) = qnopt::linefun(@f, 11, 5, 1, 2, &x); t(: x) = qnopt::linefun(@f, 11, 5, 1, "
       u"2, &x),"
       u" x; s(); t();",
       {5, 2}},
      {"15 of 22 lands on digit 14",
       u"f(x) = x; t(: x) = qnopt::linefun(@f, 22, 15, 1, 21, &x), x; t();",
       {21 * 2 * 14 / 21.0}},
      {"a zero centre stands for 0.001",
       u"f(x) = x; t(: x) = qnopt::linefun(@f, 11, 10, 3, 0, &x), x; t();",
       {0.001 * 4}},
      {"two variables, grid 4 x 4: the lower corner",
       u"f(x, y) = 10*x + y; t(: x, y) = qnopt::linefun(@f, 9, 0, 2, 3, 5, &x, &y); u(: x, y) = "
       u"qnopt::linefun(@f, 9, 0, 2, 3, 5, &x, &y), x; v(: x, y) = qnopt::linefun(@f, 9, 0, 2, 3, 5, &x, "
       u"&y), y;"
       u" t(); u(); v();",
       {-35, -3, -5}},
      {"two variables: 8 of 9 is sequence number 14, digits (1, 3)",
       u"f(x, y) = 10*x + y; u(: x, y) = qnopt::linefun(@f, 9, 8, 2, 3, 5, &x, &y), x; v(: x, y) = "
       u"qnopt::linefun(@f, 9, 8, 2, 3, 5, &x, &y), y; u(); v();",
       {1, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> v = Values(c.call);
    ASSERT_EQ(v.size(), c.expected.size());
    for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-12) << i;
  }
}

TEST_F(SnakeScriptTest, ROptIniErrors) {
  ExpectErrors(*this, u"f(x, y) = x; g(x, y) = 1; h(x) = 1; a(x, y) = x = 1; k = 1;", u"qnopt::ROptIni",
               {
                   {u"qnopt::ROptIni(@f)", 3},
                   {u"qnopt::ROptIni(5, @g)", 1},
                   {u"qnopt::ROptIni(@f, 5)", 1},
                   {u"qnopt::ROptIni(@f, @h)", 1},
                   {u"qnopt::ROptIni(@k, @k)", 1},
                   {u"qnopt::ROptIni(@a, @g)", 2},
                   {u"qnopt::ROptIni(@f, @a)", 2},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optbuf, 3)", 4},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optfast, 1)", 4},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optmax)", 3},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optmax, 2)", 5},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optmaxmax, 2)", 5},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optmax, 0/0)", 5},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optmaxmax, 0/0)", 5},
                   {u"qnopt::ROptIni(@f, @g, qnopt::opteps, -1)", 5},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optexpand, 0.5)", 5},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optcontract, 1)", 5},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optcontract, 0)", 5},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optrange, 0, 1, 2, 2)", 5},
                   {u"qnopt::ROptIni(@f, @g, qnopt::optmaxmax, 1e30)", 5},  // 3037000500^2 overflows
                   {u"qnopt::ROptIni(@f, @g, qnopt::optrange, 0, 1, 0, 1, qnopt::optstarter, 2, 0.5, 0)", 5},
               });
}

TEST_F(SnakeScriptTest, ROptIniShrinksTheGridUntilTheStartIsAllItCanReport) {
  // The constraint is 0 everywhere: walks with E = 64, 32, ..., 0.125 and a
  // last one with 0.0625, 10 steps each; f only at the start.
  const Outcome r =
      Run(u"f(x, y : common nf) = nf++, x + 2*y; g(x, y : common ng) = ng++, 0;"
          u"s(: common nf, ng) = qnopt::ROptIni(@f, @g, qnopt::optmax, 10); nf(: common nf) = nf; ng(: "
          u"common ng) = ng;"
          u"s(); nf(); ng();");
  ASSERT_EQ(r.run_result, 0);
  ASSERT_EQ(r.values.size(), 3u);
  EXPECT_EQ(r.values[0], 0);
  EXPECT_EQ(r.values[1], 1);
  EXPECT_EQ(r.values[2], 110);
  EXPECT_EQ(r.text, u"\r\n1.                        1.                        3.");
}

TEST_F(SnakeScriptTest, ROptIniFindsTheLowestAdmissiblePointAndWritesItBack) {
  // Inside (-4, 4) x (0, 8), admissible where x + y > 5; the lowest f there
  // lies on the line x + y = 5 nearest (0, 0), at (2.5, 2.5). From the start
  // (1, 4) the first walk covers the whole box with a 101 x 101 grid.
  const Outcome r =
      Run(u"f(x, y) = x^2 + y^2; g(x, y) = x + y > 5;"
          u"s(: common x, y, v) = x = 1, y = 4, qnopt::ROptIni(@f, @g, qnopt::optrange, -4, 4, 0, 8,"
          u" qnopt::optmax, 10000, qnopt::optmaxmax, 10000, qnopt::optstarter, &x, &y, &v);"
          u"x(: common x) = x; y(: common y) = y; v(: common v) = v; s(); x(); y(); v();");
  ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
  ASSERT_EQ(r.values.size(), 4u);
  EXPECT_EQ(r.values[0], 1);
  const double x = r.values[1], y = r.values[2];
  EXPECT_GT(x + y, 5);
  EXPECT_NEAR(x, 2.5, 0.1);
  EXPECT_NEAR(y, 2.5, 0.1);
  EXPECT_EQ(r.values[3], x * x + y * y);
  const auto lines = Lines(r.text);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 3u);
  EXPECT_NEAR(lines[0][0], x, 1e-14);
  EXPECT_NEAR(lines[0][1], y, 1e-14);
  EXPECT_NEAR(lines[0][2], r.values[3], 1e-13);

  // A start of 0 sizes its interval by opteps: (0, 0) with the default 1e-6
  // never leaves a tiny box where x + y > 5 is out of reach.
  const std::vector<double> none = Values(
      u"f(x, y) = x^2 + y^2; g(x, y) = x + y > 5;"
      u"s(: x, y, v) = qnopt::ROptIni(@f, @g, qnopt::optrange, -4, 4, 0, 8, qnopt::optmax, 100,"
      u" qnopt::optout, 0, qnopt::optstarter, &x, &y, &v); s();");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0], 0);
}

TEST_F(SnakeScriptTest, OneOptAndROneOptErrors) {
  const std::u16string defs =
      u"f(x, y) = x^2 + y^2; g(x, y) = 1; z(x, y) = 0; h(x) = x; a(x, y) = x = 1; k = 1;";
  ExpectErrors(*this, defs, u"qnopt::OneOpt",
               {
                   {u"qnopt::OneOpt()", 3},
                   {u"qnopt::OneOpt(5)", 1},
                   {u"qnopt::OneOpt(@k)", 1},
                   {u"qnopt::OneOpt(@a)", 2},
                   {u"qnopt::OneOpt(@f, qnopt::optstep, 2)", 4},
                   {u"qnopt::OneOpt(@f, qnopt::optdeep, 1)", 4},
                   {u"qnopt::OneOpt(@f, qnopt::optrange, 0, 1, 0, 1)", 4},
                   {u"qnopt::OneOpt(@f, qnopt::optmax)", 3},
                   {u"qnopt::OneOpt(@f, qnopt::optmax, 2)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optmaxmax, 2)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optbuf, 0)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::opteps, 0)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optdx, 0)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optit, 0)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optmode, -1)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optsame, 0)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optsameeps, -1)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optarraybegin, -1)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optdebug, -1)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optexpand, 0.5)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optcontract, 0)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optcontract, 1.5)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optnum, 0)", 5},
                   {u"qnopt::OneOpt(@f, qnopt::optmaxmax, 1e30)", 5},  // 3037000500^2 overflows
                   {u"qnopt::OneOpt(@f, qnopt::optarray, 5)", 7},
               });
  ExpectErrors(*this, defs, u"qnopt::ROneOpt",
               {
                   {u"qnopt::ROneOpt(@f)", 3},
                   {u"qnopt::ROneOpt(@f, 5)", 1},
                   {u"qnopt::ROneOpt(@f, @h)", 1},
                   {u"qnopt::ROneOpt(@f, @a)", 2},
                   {u"qnopt::ROneOpt(@f, @g, qnopt::optstep, 2)", 4},
                   {u"qnopt::ROneOpt(@f, @g, qnopt::optrange, 1, 0, 0, 1)", 5},
                   {u"qnopt::ROneOpt(@f, @g, qnopt::optrange, 0, 1, 0, 1, qnopt::optstarter, 5, 0.5, 0)", 5},
                   {u"qnopt::ROneOpt(@f, @z)", 5},
                   {u"qnopt::ROneOpt(@f, @g, qnopt::optarray, 5)", 7},
               });
}

TEST_F(SnakeScriptTest, OneOptFindsTheMinimumAndWritesEverythingBack) {
  const Outcome r = Run(
      u"f(x, y) = (x - 2)^2 + (y + 1)^2 + 1;"
      u"s(: common x, y, v, b, it, ab, arr) = x = 1, y = 1, arr = test::vec(6), ab = 1, b = 10, it = 10,"
      u" qnopt::OneOpt(@f, qnopt::optout, 0, qnopt::optstarter, &x, &y, &v, qnopt::optbuf, &b, qnopt::optit,"
      u" &it, qnopt::optarray, arr, qnopt::optarraybegin, &ab);"
      u"x(: common x) = x; y(: common y) = y; v(: common v) = v; b(: common b) = b; it(: common it) = it;"
      u"ab(: common ab) = ab; e(i : common arr) = arr[i];"
      u"s(); x(); y(); v(); b(); it(); ab(); e(0); e(1); e(2); e(3); e(4);"
      u"qnopt::OneOpt(@f);");
  ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
  ASSERT_EQ(r.values.size(), 13u);
  EXPECT_EQ(r.values[0], 1);  // one point stored
  EXPECT_NEAR(r.values[1], 2, 1e-4);
  EXPECT_NEAR(r.values[2], -1, 1e-4);
  EXPECT_NEAR(r.values[3], 1, 1e-8);
  EXPECT_GE(r.values[4], 1);  // the longest list
  EXPECT_LE(r.values[4], 10);
  EXPECT_GE(r.values[5], 1);  // the most refinement iterations
  EXPECT_LE(r.values[5], 10);
  EXPECT_EQ(r.values[6], 4);  // the index after the point stored
  EXPECT_EQ(r.values[7], 0);
  EXPECT_EQ(r.values[8], r.values[1]);
  EXPECT_EQ(r.values[9], r.values[2]);
  EXPECT_EQ(r.values[10], r.values[3]);
  EXPECT_EQ(r.values[11], 0);
  EXPECT_EQ(r.values[12], 1);  // one line printed
  const auto lines = Lines(r.text);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 3u);
  EXPECT_NEAR(lines[0][0], 2, 1e-4);
  EXPECT_NEAR(lines[0][2], 1, 1e-8);
}

TEST_F(SnakeScriptTest, ROneOptKeepsToTheConstraint) {
  const Outcome r =
      Run(u"f(x, y) = x^2 + y^2; g(x, y) = x + y > 5;"
          u"s(: common x, y, v) = x = 1, y = 7, qnopt::ROneOpt(@f, @g, qnopt::optrange, -4, 4, 0, 8,"
          u" qnopt::optstarter, &x, &y, &v, qnopt::optout, 0);"
          u"x(: common x) = x; y(: common y) = y; v(: common v) = v; s(); x(); y(); v();");
  ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
  ASSERT_EQ(r.values.size(), 4u);
  EXPECT_EQ(r.values[0], 1);
  const double x = r.values[1], y = r.values[2];
  EXPECT_GT(x + y, 5);
  EXPECT_GE(x, -4);
  EXPECT_LE(x, 4);
  EXPECT_GE(y, 0);
  EXPECT_LE(y, 8);
  EXPECT_EQ(r.values[3], x * x + y * y);
  // The least x^2 + y^2 where x + y > 5 is 12.5, at (2.5, 2.5), on the
  // constraint's edge, which the walk's grid points only approach: with the
  // default options the search ends within 5% of it.
  EXPECT_NEAR(r.values[3], 12.5, 12.5 * 0.05);
}

TEST_F(SnakeScriptTest, WalksReachOptimaOffTheGridDiagonal) {
  // sum (x_j - 3)^2 over even j and (x_j + 3)^2 over odd j, in the box
  // [0, 1] x [0, 2] x [0, 1] x [0, 2] (its first n sides): the lowest value
  // lies at the corner (1, 0, 1, 0), where the grid digits differ. The walks
  // of 1000 steps once kept to points whose digits were all equal and
  // reported (0, 0), f = 18, in two variables.
  struct Search {
    const char* what;
    bool refined;  // sweeps and refinements follow the first walk
  };
  const std::u16string fs[] = {
      u"f(x, y) = (x - 3)^2 + (y + 3)^2; g(x, y) = 1;",
      u"f(x, y, z) = (x - 3)^2 + (y + 3)^2 + (z - 3)^2; g(x, y, z) = 1;",
      u"f(x, y, z, w) = (x - 3)^2 + (y + 3)^2 + (z - 3)^2 + (w + 3)^2; g(x, y, z, w) = 1;",
  };
  const std::u16string ranges[] = {u"0, 1, 0, 2", u"0, 1, 0, 2, 0, 1", u"0, 1, 0, 2, 0, 1, 0, 2"};
  const std::u16string centres[] = {u"0.5, 1, 0", u"0.5, 1, 0.5, 0", u"0.5, 1, 0.5, 1, 0"};
  for (int n = 2; n <= 4; ++n) {
    const std::u16string range = ranges[n - 2];
    const std::pair<std::u16string, bool> calls[] = {
        {u"qnopt::ROneOpt(@f, @g, qnopt::optrange, " + range + u")", true},
        // One walk, the best point of the grid it visits.
        {u"qnopt::ROptIni(@f, @g, qnopt::optrange, " + range + u")", false},
        // The relative grid around the box's centre with half-width 1 is the
        // box; one sweep, no refinement: the walk's own best point.
        {u"qnopt::OneOpt(@f, qnopt::optexpand, 1, qnopt::optdebug, 1, qnopt::opt0, qnopt::optstarter, " +
             centres[n - 2] + u")",
         false},
    };
    double lowest = 0;    // at the corner
    double diagonal = 0;  // the best where every digit is the same: at (0, 0, 0, 0)
    for (int j = 0; j < n; ++j) {
      lowest += j % 2 == 0 ? 4 : 9;
      diagonal += 9;
    }
    for (const auto& [call, refined] : calls) {
      SCOPED_TRACE(Narrow(call));
      const Outcome r = Run(fs[n - 2] + call + u";");
      ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
      const auto lines = Lines(r.text);
      ASSERT_EQ(lines.size(), 1u) << Narrow(r.text);
      ASSERT_EQ(lines[0].size(), static_cast<size_t>(n) + 1);
      if (refined) {
        for (int j = 0; j < n; ++j) EXPECT_NEAR(lines[0][j], j % 2 == 0 ? 1 : 0, 1e-2) << j;
        EXPECT_NEAR(lines[0][n], lowest, 0.1);
      } else {
        // 1000 points spread over n dimensions lie about 1000^(-1/n) of a
        // side apart.
        EXPECT_LT(lines[0][n], lowest * (n == 2 ? 1.02 : 1.12));
        EXPECT_LT(lines[0][n], (lowest + diagonal) / 2);
      }
    }
  }
}

}  // namespace
}  // namespace qnopttest
