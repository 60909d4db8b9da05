// Arithmetic through the engine gives, bit for bit, what the same operations in
// the same order give in C++: over a table of definitions and of arguments
// that make zeros of both signs, subnormals, infinities and nans.
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "tests/outside/engine/double_bits.h"
#include "tests/outside/engine/engine_harness.h"

namespace enginetest {
namespace {

using Fn = std::function<double(double, double)>;

struct Definition {
  const char16_t* name;
  const char16_t* source;
  Fn expect;
};

double P(double x, double n) { return std::pow(x, n); }

// Every definition names its parameters x and y; locals, statics and commons
// show that all kinds of variable feed the operators alike.
const Definition kDefinitions[] = {
    {u"quintic", u"quintic(x, y) = x^5 - 3*x^4 - 2*x^3 + 7*x^2 + x - 2;",
     [](double x, double) { return P(x, 5) - 3 * P(x, 4) - 2 * P(x, 3) + 7 * (x * x) + x - 2; }},
    {u"powers", u"powers(x, y) = x^-3 + y^-1 - x^16/y^7 + x^1 - y^-16;",
     [](double x, double y) { return P(x, -3) + P(y, -1) - P(x, 16) / P(y, 7) + P(x, 1) - P(y, -16); }},
    {u"other_powers",
     u"other_powers(x, y) = x^17 + y^-17 + x^0 + x^0.5 - y^1.5 + (x*y)^3 + (x-y)^2 + pow(x, 3);",
     [](double x, double y) {
       return P(x, 17) + P(y, -17) + P(x, 0) + P(x, 0.5) - P(y, 1.5) + P(x * y, 3) + (x - y) * (x - y) +
              P(x, 3);
     }},
    {u"left_numbers",
     u"left_numbers(x, y) = (2 - x^2) * (3 / (y + 1)) + (0.5 + x*y) / (1e308 * y) - (0 - y^3) + (2 - x) / y;",
     [](double x, double y) {
       return (2 - x * x) * (3 / (y + 1)) + (0.5 + x * y) / (1e308 * y) - (0 - P(y, 3)) + (2 - x) / y;
     }},
    {u"right_variables", u"right_variables(x, y) = ((x + y) * (x - y) / (x * y) - y) / x * y;",
     [](double x, double y) { return ((x + y) * (x - y) / (x * y) - y) / x * y; }},
    {u"right_numbers", u"right_numbers(x, y) = (x + 1e-300) * 1e300 - y / 3 + (y - 0.1) * -0;",
     [](double x, double y) { return (x + 1e-300) * 1e300 - y / 3 + (y - 0.1) * -0.0; }},
    {u"locals", u"locals(x, y : a, b) = a = x*y, b = a - x, a^3 + b/a - 2*b^2 - a*b + 1/b;",
     [](double x, double y) {
       double a = x * y, b = a - x;
       return P(a, 3) + b / a - 2 * (b * b) - a * b + 1 / b;
     }},
    {u"statics", u"statics(x, y : : static s : common c) = s = x, c = y, s^4 - c*s + 1/s - s^2 + c^-2 - c/s;",
     [](double x, double y) { return P(x, 4) - y * x + 1 / x - x * x + P(y, -2) - y / x; }},
    {u"signs", u"signs(x, y) = -x * y - -y + !x - (x < y) + 2*(x == y) + 4*(x >= y) + -(x^3);",
     [](double x, double y) {
       return -x * y - -y + (x == 0 ? 1.0 : 0.0) - (x < y ? 1.0 : 0.0) + 2 * (x == y ? 1.0 : 0.0) +
              4 * (x >= y ? 1.0 : 0.0) + -P(x, 3);
     }},
    {u"calls", u"calls(x, y) = sin(x^2) * 2 + max(y^3, x) - sqrt(x*x + y*y) / 7 + abs(y) * 1e-310;",
     [](double x, double y) {
       return std::sin(x * x) * 2 + (P(y, 3) >= x ? P(y, 3) : x) - std::sqrt(x * x + y * y) / 7 +
              std::fabs(y) * 1e-310;
     }},
};

const double kArguments[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.5,
                             3.0,
                             -2.5,
                             1.1,
                             7.0 / 3.0,
                             -1e-5,
                             1e-310,
                             -1e-310,
                             1e-60,
                             3e60,
                             1e300,
                             -1e300,
                             134217727.0,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};

// The engine's value against the same operations in C++, bit for bit. Which
// nan an operation with two nans passes on depends on the order the C++
// compiler picked for + and *; any nan is right where one is due.
void ExpectSameBits(double got, double want, const std::string& call) {
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got)) << call << " = " << Show(got);
  } else {
    EXPECT_EQ(Bits(got), Bits(want)) << call << " = " << Show(got) << ", not " << Show(want);
  }
}

// A script, the object callback's trace it leaves and its one value.
struct TracedRun {
  const char16_t* source;
  const char16_t* trace;
  double value;
};

template <std::size_t N>
void ExpectTracedRuns(Engine& engine, const TracedRun (&cases)[N]) {
  for (const TracedRun& c : cases) {
    const Outcome o = engine.Run(c.source);
    ASSERT_EQ(o.compile_code, 0) << Narrow(c.source);
    EXPECT_EQ(o.run_result, 0) << Narrow(c.source) << " " << Narrow(o.output);
    EXPECT_EQ(o.output, c.trace) << Narrow(c.source);
    EXPECT_EQ(o.values, std::vector<double>{c.value}) << Narrow(c.source);
  }
}

TEST(Arithmetic, EngineMatchesTheSameOperationsInCpp) {
  Engine engine;
  std::u16string source;
  for (const Definition& d : kDefinitions) source += d.source;
  ASSERT_EQ(engine.Compile(source).compile_code, 0);
  for (const Definition& d : kDefinitions) {
    void* fn = nullptr;
    double* params = nullptr;
    ASSERT_EQ(engine.get_for(d.name, 2, 0, nullptr, &fn, &params, nullptr), 1) << Narrow(d.name);
    for (double x : kArguments) {
      for (double y : kArguments) {
        double args[2] = {x, y};
        const double got = static_cast<double>(engine.real_cal(fn, args));
        ExpectSameBits(got, d.expect(x, y), Narrow(d.name) + "(" + Show(x) + ", " + Show(y) + ")");
      }
    }
  }
}

// An object operand goes to its type's callback with the operands in the
// order they are written, whichever side holds a number or a variable.
TEST(Arithmetic, ObjectOperandsReachTheCallbackInTheirOrder) {
  Engine engine;
  const TracedRun cases[] = {
      {u"f(: v) = v = test::vec(2), 2 - v; f()", u"<5:2.000000,v>", 2},
      {u"f(: v) = v = test::vec(2), v - 2; f()", u"<5:v,2.000000>", 2},
      {u"f(: v) = v = test::vec(2), 3 * v; f()", u"<6:3.000000,v>", 3},
      {u"f(: v) = v = test::vec(2), 5 / v; f()", u"<7:5.000000,v>", 5},
      {u"f(: v, w) = v = test::vec(2), 2 - (w = v); f()", u"<5:2.000000,v>", 2},
      {u"f(: v, w) = v = test::vec(2), 3 * (w = v); f()", u"<6:3.000000,v>", 3},
      {u"f(: v, w) = v = test::vec(2), 5 / (w = v); f()", u"<7:5.000000,v>", 5},
      {u"f(x : v) = v = test::vec(2), x / v; f(4)", u"<7:4.000000,v>", 4},
      {u"f(x : v) = v = test::vec(2), v * x; f(4)", u"<6:v,4.000000>", 4},
      {u"f(x : v) = v = test::vec(2), (x + 1) - v; f(4)", u"<5:5.000000,v>", 5},
      {u"f(x : : static v) = v = test::vec(2), x * v; f(6)", u"<6:6.000000,v>", 6},
      {u"f(x : : static v) = v = test::vec(2), v / x; f(6)", u"<7:v,6.000000>", 6},
  };
  ExpectTracedRuns(engine, cases);
  // A number times a power of an object: the power first, then the product.
  for (const char16_t* source :
       {u"f(: v) = v = test::vec(2), 3 * v^2; f()", u"f(: v) = v = test::vec(2), 3 * v^4; f()",
        u"g(x) = 3 * x^2; g(test::vec(2))", u"g(x) = 3 * x^-3; g(test::vec(2))"}) {
    const Outcome o = engine.Run(source);
    ASSERT_EQ(o.compile_code, 0) << Narrow(source);
    EXPECT_EQ(o.run_result, 0) << Narrow(source) << " " << Narrow(o.output);
    EXPECT_EQ(o.output, u"<6:3.000000,v>") << Narrow(source);
    EXPECT_EQ(o.values, std::vector<double>{3}) << Narrow(source);
  }
  // Powers of an object held in each kind of variable reach the callback too.
  const Outcome o = engine.Run(
      u"f(: v, w : static s) = v = test::vec(2), v[0] = 2, v[1] = 3, s = v, w = v^3, w = w + s^2, "
      u"w = w + v^-1, w[0] * 100 + w[1]; f()");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_EQ(o.run_result, 0) << Narrow(o.output);
  EXPECT_EQ(o.values, std::vector<double>{(8 + 4 + 0.5) * 100 + (27 + 9 + 1.0 / 3)});
}

// A sum or difference with a number times a power on its right is worked out
// as the three operations it is written as, also where the power, the
// product or the left operand is a positive subnormal (which might have been
// an object) or an object.
TEST(Arithmetic, SumsOfNumberTimesPowerKeepTheirOperations) {
  Engine engine;
  ASSERT_EQ(engine
                .Compile(u"sums(x, y : w) = w = y, x - 1e-300 * x^2 + 3 * w^3 - 2.5 * w^2 + 1e-310 * y^4 "
                         u"- 1e-320 + 0.5 * y^2;")
                .compile_code,
            0);
  void* fn = nullptr;
  double* params = nullptr;
  ASSERT_EQ(engine.get_for(u"sums", 2, 0, nullptr, &fn, &params, nullptr), 1);
  for (double x : kArguments) {
    for (double y : kArguments) {
      double args[2] = {x, y};
      const double got = static_cast<double>(engine.real_cal(fn, args));
      const double want =
          x - 1e-300 * (x * x) + 3 * P(y, 3) - 2.5 * (y * y) + 1e-310 * P(y, 4) - 1e-320 + 0.5 * (y * y);
      ExpectSameBits(got, want, "sums(" + Show(x) + ", " + Show(y) + ")");
    }
  }

  const TracedRun cases[] = {
      {u"f(: v) = v = test::vec(2), 1 - 3 * v^2; f()", u"<6:3.000000,v>", -2},
      {u"f(: v, w) = v = test::vec(2), w = v, 1 + 3 * w^4; f()", u"<6:3.000000,v>", 4},
      {u"f(x : v) = v = test::vec(2), v - 3 * x^2; f(2)", u"<5:v,12.000000>", 12},
      {u"f(x : v, w) = v = test::vec(2), w = x, v - 5 * w^3; f(2)", u"<5:v,40.000000>", 40},
  };
  ExpectTracedRuns(engine, cases);
}

TEST(Arithmetic, RunErrorsInsideExpressionsStopTheRun) {
  Engine engine;
  const struct {
    const char16_t* source;
    const char16_t* error;
  } cases[] = {
      {u"f(x) = 2 * x^3 - test::fail(x) / x; 1; f(2); 3", u"test::fail"},
      {u"f(x) = 3 - x * test::fail(x)^2; 1; f(2); 3", u"test::fail"},
      {u"f(x : a) = a = 3, 2 * a[0]; 1; f(1); 3", u"Tavrix::[]"},
  };
  for (const auto& c : cases) {
    const Outcome o = engine.Run(c.source);
    ASSERT_EQ(o.compile_code, 0) << Narrow(c.source);
    EXPECT_EQ(o.run_result, 1) << Narrow(c.source);
    EXPECT_EQ(o.values, std::vector<double>{1}) << Narrow(c.source);
    EXPECT_NE(o.output.find(c.error), std::u16string::npos) << Narrow(c.source) << " " << Narrow(o.output);
  }
}

}  // namespace
}  // namespace enginetest
