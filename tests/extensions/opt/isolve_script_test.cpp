// qnopt::isolve run from scripts through the real engine: its errors, the
// roots it finds (against numpy/scipy reference values), the printed lines,
// the solved-for parameter, and what it stores into arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "extensions/common/format_real.h"
#include "tests/extensions/opt/qnopt_script_fixture.h"

namespace qnopttest {
namespace {

using IsolveTest = QnOptScriptTest;

// The printed line of a root: "\r\n", each parameter padded to 26, the residual.
std::u16string Line(const std::vector<double>& params, double residual) {
  std::u16string line = u"\r\n";
  for (double p : params) {
    std::u16string t = numora::ext::FormatReal(16, p);
    line += t + std::u16string(t.size() < 26 ? 26 - t.size() : 0, u' ');
  }
  return line + numora::ext::FormatReal(16, residual);
}

struct ErrorCase {
  const char16_t* arguments;  // f has one parameter, g two, k none, a assigns to its parameter
  int32_t code;
};

TEST_F(IsolveTest, ErrorCodes) {
  const std::vector<ErrorCase> cases = {
      {u"", 4},
      {u"5", 1},
      {u"@k", 2},
      {u"@a", 3},
      {u"@f, qnopt::optbase, 1", 5},
      {u"@f, qnopt::optmode, 1", 5},
      {u"@f, qnopt::optstep, 1", 5},
      {u"@f, qnopt::optmax", 4},
      {u"@f, qnopt::optout, 0, qnopt::opteps", 4},
      {u"@g, qnopt::optpara, 1, qnopt::optrange, 1", 5},  // optrange takes none: 1 is read as optbuf
      {u"@f, qnopt::optmax, 9", 6},
      {u"@f, qnopt::optthis, 1", 6},
      {u"@g, qnopt::optthis, 2", 6},
      {u"@f, qnopt::optthis, -1", 6},
      {u"@f, qnopt::opteps, 0", 6},
      {u"@f, qnopt::opteps, 1", 6},
      {u"@f, qnopt::optsameeps, 0", 6},
      {u"@f, qnopt::optsameeps, 1", 6},
      {u"@f, qnopt::optsameabs, -0.1", 6},
      {u"@f, qnopt::optsameabs, 1", 6},
      {u"@f, qnopt::optnum, 0", 6},
      {u"@f, qnopt::optrange, 1, 1", 6},
      {u"@f, qnopt::optrange, 2, 1", 6},
      {u"@f, qnopt::optmin0, 0", 6},
      // NaN is no count or index: refused, not read as 0.
      {u"@g, qnopt::optthis, 0/0", 6},
      {u"@f, qnopt::optmax, 0/0", 6},
      {u"@f, qnopt::optnum, 0/0", 6},
      {u"@f, qnopt::optarraybegin, 0/0", 6},
      // An infinite bound has no end to scan to.
      {u"@f, qnopt::optrange, -1/0, 1", 6},
      {u"@f, qnopt::optrange, -1, 1/0", 6},
      {u"@f, qnopt::optrange, 0/0, 1", 6},
  };
  for (const ErrorCase& c : cases) {
    const std::u16string source =
        u"f(x) = x; g(x, y) = x; k = 1; a(x) = x = 2; qnopt::isolve(" + std::u16string(c.arguments) + u");";
    SCOPED_TRACE(Narrow(source));
    const Outcome r = Run(source);
    ExpectRunError(r, u"qnopt::isolve", c.code);
  }
}

TEST_F(IsolveTest, AcceptsItsKeywordsAndTruncatedCodes) {
  // 2.9 is opteps; optstarter takes one value and changes nothing.
  const std::vector<double> v = Values(
      u"f(x) = x^2 - 2;"
      u"qnopt::isolve(@f, 2.9, 1e-8, qnopt::optstarter, 7, qnopt::optmax, 10, qnopt::optout, 0,"
      u" qnopt::optnum, 5, qnopt::optexact, 1, qnopt::optsameeps, 0.01, qnopt::optsameabs, 0,"
      u" qnopt::optmin0, 1e-9, qnopt::optrange, -5, 5, qnopt::optthis, 0, qnopt::optarraybegin, 0);");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0], 2);
}

TEST_F(IsolveTest, SquareRootsOfTwoWithTheDefaults) {
  const Outcome r = Run(u"f(x) = x^2 - 2; qnopt::isolve(@f);");
  ASSERT_EQ(r.run_result, 0);
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_EQ(r.values[0], 2);
  const auto lines = Lines(r.text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0][0], -std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(lines[1][0], std::sqrt(2.0), 1e-9);
  for (const auto& line : lines) EXPECT_LT(std::fabs(line[1]), 1e-6);
  // Nothing but the two lines: a line break, the padded root, the residual.
  EXPECT_EQ(r.text, Line({lines[0][0]}, lines[0][1]) + Line({lines[1][0]}, lines[1][1]));
}

// Reference roots written by fixtures/isolve_roots.py.
std::map<std::string, std::vector<double>> ReferenceRoots() {
  std::map<std::string, std::vector<double>> roots;
  std::ifstream in(FIXTURE_DIR "/isolve_roots.txt");
  EXPECT_TRUE(in.good());
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    roots[name];  // a function without roots has an empty line
    double v;
    while (fields >> v) roots[name].push_back(v);
  }
  return roots;
}

TEST_F(IsolveTest, RootsOfPolynomialsAndTranscendentalEquationsMatchTheReference) {
  struct Case {
    const char* name;
    const char16_t* function;
    const char16_t* options;
    // How far a root may lie from the reference, relative to max(1, |root|):
    // a simple root is found to the bisection's or the run's accuracy; a
    // root of multiplicity k only to about eps^(1/k) (|f| < eps decides).
    double tolerance = 1e-7;
  };
  const Case cases[] = {
      {"quadratic", u"x^2 - 2", u""},
      {"cubic", u"x^3 - 2*x - 5", u""},
      // -1.34 and -0.62 share a grid interval of the default 200 points; so
      // do 1 to 5, and 4 to 10 of Wilkinson's polynomial.
      {"quintic", u"x^5 - 3*x^4 - 2*x^3 + 7*x^2 + x - 2", u""},
      {"integer_quintic", u"(x - 1)*(x - 2)*(x - 3)*(x - 4)*(x - 5)", u""},
      {"wilkinson10", u"(x - 1)*(x - 2)*(x - 3)*(x - 4)*(x - 5)*(x - 6)*(x - 7)*(x - 8)*(x - 9)*(x - 10)",
       u""},
      {"wide_cubic", u"1000*(x - 0.001)*(x - 0.002)*(x - 1000)", u", qnopt::optrange, -1e6, 1e6"},
      {"cos_fixed_point", u"cos(x) - x", u", qnopt::optrange, -10, 10"},
      {"lambert", u"x*exp(x) - 1", u", qnopt::optrange, -5, 5"},
      {"exp_line", u"exp(x) - 3*x", u""},
      {"sine", u"sin(x)", u", qnopt::optrange, 0.5, 10"},
      // A root at 0: the runs from the grid's smallest magnitudes (1e-50 on)
      // land beside it and are the same root, not a list full of them.
      {"sine_across_zero", u"sin(x)", u", qnopt::optrange, -10, 10"},
      {"odd_cubic", u"x^3 - x", u""},
      {"identity", u"x", u""},
      {"exp_minus_one", u"exp(x) - 1", u"", 1e-6},
      // The ends' quotient overflows; the residual (below eps) decides, and f
      // changes by 1e-300 per unit of x.
      {"far_line", u"x/1e300 - 1", u", qnopt::optrange, 0, 1e301", 1e-6},
      // Multiple roots, reached without a sign change.
      {"double_root", u"(x - 1)^2", u"", 2e-3},
      {"square", u"x^2", u"", 2e-3},
      {"triple_root", u"x^3*(x - 2)", u"", 2e-2},
      // Sign changes at poles are no roots.
      {"tangent", u"tan(x)", u", qnopt::optrange, -5, 5"},
      {"shifted_pole", u"1/(x - 1)", u", qnopt::optrange, 0, 3"},
      // Values below eps far out (1/x) or 0 there by underflow (exp(-x^2))
      // are no roots either.
      {"reciprocal", u"1/x", u""},
      {"gaussian", u"exp(-(x*x))", u""},
      {"exponential", u"exp(x)", u""},
      {"no_real_root", u"x^2 + 1", u""},
  };
  const auto reference = ReferenceRoots();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    [&] {  // an assertion ends this case only
      const Outcome r = Run(u"f(x) = " + std::u16string(c.function) + u"; qnopt::isolve(@f" +
                            std::u16string(c.options) + u");");
      ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
      const std::vector<double>& expected = reference.at(c.name);
      const auto lines = Lines(r.text);
      ASSERT_EQ(r.values.size(), 1u);
      EXPECT_EQ(r.values[0], static_cast<double>(expected.size()));
      ASSERT_EQ(lines.size(), expected.size()) << Narrow(r.text);
      for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(lines[i][0], expected[i], c.tolerance * std::max(1.0, std::fabs(expected[i]))) << i;
        EXPECT_LT(std::fabs(lines[i][1]), 1e-6) << i;
      }
    }();
  }
}

// The polynomials written by fixtures/isolve_random_polynomials.py: each
// line the coefficients from the highest power down, a bar, the real roots.
struct RandomPolynomial {
  std::vector<double> coefficients;
  std::vector<double> roots;
};

std::vector<RandomPolynomial> RandomPolynomials() {
  std::vector<RandomPolynomial> polynomials;
  std::ifstream in(FIXTURE_DIR "/isolve_random_polynomials.txt");
  EXPECT_TRUE(in.good());
  std::string line;
  while (std::getline(in, line)) {
    const size_t bar = line.find('|');
    std::istringstream coefficients(line.substr(0, bar));
    std::istringstream roots(line.substr(bar + 1));
    RandomPolynomial p;
    double v;
    while (coefficients >> v) p.coefficients.push_back(v);
    while (roots >> v) p.roots.push_back(v);
    polynomials.push_back(p);
  }
  return polynomials;
}

TEST_F(IsolveTest, EveryRealRootOfRandomPolynomialsWithTheDefaults) {
  // Degrees 2 to 8, roots in [-10, 10]: often several in one interval of the
  // default grid (1, 10.2, 104 ... on each side), between which f keeps its
  // sign at the grid points.
  const std::vector<RandomPolynomial> polynomials = RandomPolynomials();
  ASSERT_EQ(polynomials.size(), 80u);
  for (size_t k = 0; k < polynomials.size(); ++k) {
    const RandomPolynomial& p = polynomials[k];
    std::string horner = "0";
    for (double c : p.coefficients) {
      char term[64];
      std::snprintf(term, sizeof term, "%.17g", c);
      horner = "(" + horner + ")*x + (" + term + ")";
    }
    SCOPED_TRACE(std::to_string(k) + ": " + horner);
    const Outcome r = Run(u"f(x) = " + Widen(horner) + u"; qnopt::isolve(@f);");
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    const auto lines = Lines(r.text);
    ASSERT_EQ(lines.size(), p.roots.size()) << Narrow(r.text);
    for (size_t i = 0; i < p.roots.size(); ++i) {
      EXPECT_NEAR(lines[i][0], p.roots[i], 1e-9 * std::max(1.0, std::fabs(p.roots[i]))) << i;
      EXPECT_LT(std::fabs(lines[i][1]), 1e-6) << i;
    }
  }
}

TEST_F(IsolveTest, SolvesForTheChosenParameterWithTheOthersFixed) {
  // g(a, x, b) = x^2 - a*b; solving for x with a = 3, b = 12 gives -6 and 6,
  // and every line shows a and b in their places.
  const Outcome r =
      Run(u"g(a, x, b) = x^2 - a*b;"
          u"qnopt::isolve(@g, qnopt::optthis, 1, qnopt::optpara, 3, 12, qnopt::optrange, -100, 100);");
  ASSERT_EQ(r.run_result, 0);
  const auto lines = Lines(r.text);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) ASSERT_EQ(line.size(), 4u);
  EXPECT_EQ(lines[0][0], 3);
  EXPECT_NEAR(lines[0][1], -6, 1e-9);
  EXPECT_EQ(lines[0][2], 12);
  EXPECT_NEAR(lines[1][1], 6, 1e-9);
  EXPECT_EQ(r.text, Line({3, lines[0][1], 12}, lines[0][3]) + Line({3, lines[1][1], 12}, lines[1][3]));

  // Solving for the last one: optpara fills the places before it.
  const Outcome last =
      Run(u"h(a, b, x) = a*x - b; qnopt::isolve(@h, qnopt::optthis, 2, qnopt::optpara, 4, 2);");
  const auto l = Lines(last.text);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0][0], 4);
  EXPECT_EQ(l[0][1], 2);
  EXPECT_NEAR(l[0][2], 0.5, 1e-12);
}

TEST_F(IsolveTest, ExactnessSamenessAndCapacity) {
  struct Case {
    const char* what;
    const char16_t* source;
    std::vector<double> roots;
  };
  const std::vector<Case> cases = {
      // The run from 0 hits the spike at 0.1 and converges, but its estimate
      // lies beside the spike, where f is near -4.9.
      {"exact: a converged run with a large residual is rejected",
       u"f(x) = if(abs(x - 0.1) < 1e-12, 1e-7) + if(abs(x - 0.1) >= 1e-12, x - 5); "
       u"qnopt::isolve(@f, qnopt::optrange, 0, 1);",
       {}},
      {"not exact: it is recorded",
       u"f(x) = if(abs(x - 0.1) < 1e-12, 1e-7) + if(abs(x - 0.1) >= 1e-12, x - 5); "
       u"qnopt::isolve(@f, qnopt::optrange, 0, 1, qnopt::optexact, 0);",
       {0.1}},
      {"roots closer than 0.001 of their mean are one",
       u"f(x) = (x - 1)*(x - 1.0005); qnopt::isolve(@f, qnopt::optrange, 0, 2, qnopt::opteps, 1e-12);",
       {1}},
      {"a finer sameness keeps both",
       u"f(x) = (x - 1)*(x - 1.0005); qnopt::isolve(@f, qnopt::optrange, 0, 2, qnopt::opteps, 1e-12,"
       u" qnopt::optsameeps, 1e-5);",
       {1, 1.0005}},
      {"an absolute sameness joins roots near 0",
       u"f(x) = (x - 0.01)*(x + 0.02); qnopt::isolve(@f, qnopt::optsameabs, 0.05);",
       {0.01}},
      {"optnum 1 keeps the first root found: the run from 0 finds the positive one",
       u"f(x) = x^2 - 2; qnopt::isolve(@f, qnopt::optnum, 1);",
       {std::sqrt(2.0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome r = Run(c.source);
    ASSERT_EQ(r.run_result, 0);
    const auto lines = Lines(r.text);
    ASSERT_EQ(lines.size(), c.roots.size()) << Narrow(r.text);
    EXPECT_EQ(r.values.at(0), static_cast<double>(c.roots.size()));
    for (size_t i = 0; i < c.roots.size(); ++i) EXPECT_NEAR(lines[i][0], c.roots[i], 1e-3) << i;
  }
}

TEST_F(IsolveTest, StoresWholePointsIntoAnArrayAndWritesTheNextIndexBack) {
  struct Case {
    const char* what;
    int size;
    const char16_t* begin;       // the value of optarraybegin, or empty for none
    std::vector<double> stored;  // the array afterwards (roots compared to 1e-9)
    double next;                 // b afterwards
  };
  const double r2 = std::sqrt(2.0);
  const std::vector<Case> cases = {
      {"both roots from element 1", 6, u"1", {0, -r2, 0, r2, 0, 0}, 5},
      {"room for one", 4, u"1", {0, -r2, 0, 0}, 3},
      {"room for none: the index comes back unchanged", 2, u"1", {0, 0}, 1},
      {"a negative start stores and writes nothing", 6, u"-1", {0, 0, 0, 0, 0, 0}, -1},
      {"no start given: from element 0", 4, u"", {-r2, 0, r2, 0}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string begin = std::u16string(c.begin).empty() ? u"" : u", qnopt::optarraybegin, &b";
    std::u16string source = u"f(x) = x^2 - 2; s(: common v, b) = v = test::vec(" +
                            Widen(std::to_string(c.size)) + u"), b = " +
                            (std::u16string(c.begin).empty() ? u"7" : c.begin) +
                            u", qnopt::isolve(@f, qnopt::optout, 0, qnopt::optarray, v" + begin +
                            u"); e(i : common v) = v[i]; n(: common b) = b; s();";
    for (int i = 0; i < c.size; ++i) source += u"e(" + Widen(std::to_string(i)) + u");";
    source += u"n();";
    const Outcome r = Run(source);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    EXPECT_TRUE(r.text.empty());
    ASSERT_EQ(r.values.size(), static_cast<size_t>(c.size) + 2);
    EXPECT_EQ(r.values[0], 2);
    for (int i = 0; i < c.size; ++i) {
      if (c.stored[i] == 0)
        EXPECT_LT(std::fabs(r.values[1 + i]), 1e-6) << i;  // a residual or an untouched element
      else
        EXPECT_NEAR(r.values[1 + i], c.stored[i], 1e-9) << i;
    }
    EXPECT_EQ(r.values.back(), c.next);
  }
}

TEST_F(IsolveTest, AnArrayOptionThatIsNoArrayIsIgnored) {
  const std::vector<double> v = Values(
      u"f(x) = x - 1; s(: b) = b = 3, qnopt::isolve(@f, qnopt::optout, 0, qnopt::optarray, 5,"
      u" qnopt::optarraybegin, &b), b; s();");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0], 3);
}

TEST_F(IsolveTest, RootsFoundBeforeARunErrorAreStillPrinted) {
  // The run from 0 finds 1; the grid walk upwards reaches 5, where f raises
  // an error: the search stops and prints what it has.
  const Outcome r =
      Run(u"f(x) = if(x > 5, test::fail(7)), x - 1; qnopt::isolve(@f, qnopt::optrange, 0, 10);");
  EXPECT_EQ(r.run_result, 1);
  EXPECT_EQ(r.error_name, u"test::fail");
  EXPECT_EQ(r.error_code, 7);
  const auto lines = Lines(r.text);
  ASSERT_EQ(lines.size(), 1u) << Narrow(r.text);
  EXPECT_NEAR(lines[0][0], 1, 1e-12);
  const std::u16string root_line = Line({lines[0][0]}, 0).substr(0, 28);  // up to the residual
  EXPECT_EQ(r.text.substr(0, root_line.size()), root_line);
}

// Recorded runs: the points stored (to the last bit) and the number of calls
// of the user's function, which may count them itself or have other side
// effects, so the search must make exactly its own calls. The printed lines
// are those of the stored points, and the same function without the counter
// gives the same output.
TEST_F(IsolveTest, RecordedRunsKeepTheirRootsAndTheirCalls) {
  struct Case {
    const char* what;
    const char16_t* function;
    const char16_t* options;
    double calls;
    std::vector<double> stored;  // root, residual, root, residual, ...
  };
  const std::vector<Case> cases = {
      {"quintic, 2000 points",
       u"x^5 - 3*x^4 - 2*x^3 + 7*x^2 + x - 2",
       u", qnopt::optmax, 2000",
       90385,
       {-0x1.57c9cea1924a6p+0, -0x1.8p-50, -0x1.3c6ef372fe95p-1, 0x1p-51, 0x1.0f029531c4925p-1, 0x0p+0,
        0x1.9e3779b97f4a9p+0, -0x1.cp-50, 0x1.6824420458009p+1, -0x1.38p-46}},
      {"quintic, 200 points",
       u"x^5 - 3*x^4 - 2*x^3 + 7*x^2 + x - 2",
       u"",
       9599,
       {-0x1.57c9cea1924a6p+0, -0x1.8p-50, -0x1.3c6ef372fe95p-1, 0x1p-51, 0x1.0f029531c4925p-1, 0x0p+0,
        0x1.9e3779b97f4aap+0, -0x1.8p-50, 0x1.6824420458009p+1, -0x1.38p-46}},
      {"roots at 0 and beside it", u"x^3 - x", u"", 8623, {-0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0, 0x1p+0, 0x0p+0}},
      {"a root at 0 inside a range",
       u"sin(x)",
       u", qnopt::optrange, -10, 10",
       2235,
       {-0x1.2d97c7f3321d2p+3, -0x1.a79394c9e8a0ap-52, -0x1.921fb54442d18p+2, 0x1.1a62633145c07p-52,
        -0x1.921fb54442d18p+1, -0x1.1a62633145c07p-53, 0x0p+0, 0x0p+0, 0x1.921fb54442d18p+1,
        0x1.1a62633145c07p-53, 0x1.921fb54442d18p+2, -0x1.1a62633145c07p-52, 0x1.2d97c7f3321d2p+3,
        0x1.a79394c9e8a0ap-52}},
      {"roots at both ends of the range",
       u"x^2 - 4",
       u", qnopt::optrange, -2, 2",
       3439,
       {-0x1p+1, 0x0p+0, 0x1p+1, 0x0p+0}},
      {"a root where a positive range starts", u"x - 1", u", qnopt::optrange, 1, 3", 1606, {0x1p+0, 0x0p+0}},
      {"a pole", u"1/(x - 1)", u", qnopt::optrange, 0, 3", 1728, {}},
      {"poles and roots",
       u"tan(x)",
       u", qnopt::optrange, -5, 5",
       2356,
       {-0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, 0x0p+0, 0x0p+0, 0x1.921fb54442d18p+1,
        -0x1.1a62633145c07p-53}},
      {"a double root", u"(x - 1)^2", u"", 9662, {0x1.00107b0e4fc9bp+0, 0x1.0f9cf0baaea21p-24}},
      {"a value that underflows to 0", u"exp(-(x*x))", u"", 4663, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t room = c.stored.empty() ? 40 : c.stored.size();
    const std::u16string size = Widen(std::to_string(room));
    std::u16string source = u"f(x : common c) = c++, " + std::u16string(c.function) +
                            u"; s(: common v, c) = v = test::vec(" + size + u"), c = 0, qnopt::isolve(@f" +
                            c.options +
                            u", qnopt::optarray, v); e(i : common v) = v[i]; n(: common c) = c; s();";
    for (size_t i = 0; i < room; ++i) source += u"e(" + Widen(std::to_string(i)) + u");";
    source += u"n();";
    const Outcome r = Run(source);
    ASSERT_EQ(r.run_result, 0) << Narrow(r.text);
    ASSERT_EQ(r.values.size(), room + 2);
    std::string got = "calls " + std::to_string(r.values.back()) + " stored";
    for (size_t i = 1; i <= 2 * r.values[0] && i + 1 < r.values.size(); ++i) {
      char hex[40];
      std::snprintf(hex, sizeof hex, " %a,", r.values[i]);
      got += hex;
    }
    EXPECT_EQ(r.values[0] * 2, static_cast<double>(c.stored.size())) << got;
    EXPECT_EQ(r.values.back(), c.calls) << got;
    std::u16string lines;
    for (size_t i = 0; i + 1 < c.stored.size(); i += 2) {
      EXPECT_EQ(r.values[1 + i], c.stored[i]) << got;
      EXPECT_EQ(r.values[2 + i], c.stored[i + 1]) << got;
      lines += Line({c.stored[i]}, c.stored[i + 1]);
    }
    EXPECT_EQ(r.text, lines);

    const Outcome plain =
        Run(u"f(x) = " + std::u16string(c.function) + u"; qnopt::isolve(@f" + c.options + u");");
    EXPECT_EQ(plain.text, lines);
    EXPECT_EQ(plain.values, std::vector<double>{r.values[0]});
  }
}

}  // namespace
}  // namespace qnopttest
