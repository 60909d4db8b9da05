#include "core/numeric/expression_parser.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/number_text.h"
#include "platform/errors.h"
#include "platform/random.h"

// Counts allocations so a test can show that evaluation makes none.
namespace {
long g_allocations = 0;
}
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace numora {
namespace {

constexpr double kPi = 3.14159265358979323846;

long double Eval(TParser& p, const std::string& formula) {
  p.SetExpression(formula);
  return p.Value();
}

std::vector<std::pair<int, int>> KindsAndLevels(const TParser& p) {
  std::vector<std::pair<int, int>> out;
  for (const Operation& op : p.Operations()) out.emplace_back(op.kind, op.level);
  return out;
}

// Forms, precedence and grouping: formula, X, expected value.
struct ValueCase {
  const char* formula;
  double x;
  double expected;
};

TEST(ExpressionParser, FormsPrecedenceAndGrouping) {
  const ValueCase cases[] = {
      {"sin(x)", 0.5, std::sin(0.5)},
      {"SIN(X)+X^2/3", 0.5, std::sin(0.5) + 0.25 / 3},
      {"\t X+1\r\n", 0.5, 1.5},  // blanks and line ends at either end go
      {"(2^3)^2", 0, 64},
      {"PI", 0, kPi},
      {"-PI", 0, -kPi},
      {"X", 2.5, 2.5},
      {"((X))", 2.5, 2.5},
      {"10-4-3", 0, 3},    // differences group to the left
      {"10-(4-3)", 0, 9},  //
      {"24/4/2", 0, 3},    // quotients group to the left
      {"8/4*2", 0, 4},     // a/b*c is (a/b)*c
      {"7*3DIV2", 0, 7},   // a*b DIV c is a*(b DIV c)
      {"7DIV2*3", 0, 9},   // (a DIV b)*c
      {"7DIV2", 0, 3},
      {"7MOD2", 0, 1},
      {"-7DIV2", 0, -3},
      {"-7MOD2", 0, -1},
      {"7DIV-2", 0, -3},
      {"9/2MOD2", 0, 0},  // (9/2) MOD 2: 4 MOD 2
      {"-X^2", 3, -9},    // negation binds more loosely than ^
      {"-X*2", 3, -6},
      {"2*-3", 0, -6},    // -3 is a number
      {"2*-X/1", 3, -6},  // a negation may start a quotient
      {"2^-1", 0, 0.5},
      {"1E+5+2", 0, 100002},
      {"+2.*3.5E1", 0, 70},
      {"X-1E-5", 1, 1 - 1e-5},
      {"X--3", 1, 4},
      {"E+1", 0, 1},  // E is a variable, not an exponent
      {"1-2*3-4/8+6", 0, 0.5},
      {"ARG(0,-1)", 0, -kPi / 2},
      {"ARG(0,1)", 0, kPi / 2},
      {"ARG(-1,-1)", 0, std::atan(1.0) + kPi},
      {"ARG(1,1)", 0, kPi / 4},
      {"MIN(2,3)", 0, 2},
      {"MAX(MAX(1,2),3)", 0, 3},
      {"LOGN(2,8)", 0, 3},
      {"POWER(2,0.5)", 0, std::sqrt(2.0)},
      {"INTPOWER(2,10.9)", 0, 1024},
      {"INTPOWER(2,-2)", 0, 0.25},
      {"INTPOWER(0,0)", 0, 1},
      {"X^5", 1.5, 7.59375},
      {"X^-3", 2, 0.125},
      {"X^1E9", 1, 1},
      {"CEIL(1.2)+CEIL(-1.5)+CEIL(3)", 0, 2 - 1 + 3},
      {"FLOOR(1.2)+FLOOR(-1.5)+FLOOR(-3)", 0, 1 - 2 - 3},
      {"TRUNC(-2.7)+INT(2.7)", 0, 0},
      {"HEAV(0)+HEAV(-1)*10", 0, 1},
      {"SIGN(-4)+SIGN(0)*10+SIGN(5)*100", 0, 99},
      {"ZERO(0)+ZERO(-2)*10", 0, 10},
      {"SQR(3)+SQRT(16)+ABS(-2)", 0, 15},
      {"lg(1000)+LOG2(8)+LN(1)+EXP(0)", 0, 7},
      {"SINH(1)", 0, std::sinh(1.0)},
      {"COSH(1)", 0, std::cosh(1.0)},
      {"COTAN(1)+tg(1)", 0, 1 / std::tan(1.0) + std::tan(1.0)},
      {"ARCtg(1)+ARCsin(1)+ARCcos(1)", 0, kPi / 4 + kPi / 2},
      {"PH(1)", 0, -2.6967662132698149},
  };
  for (const ValueCase& c : cases) {
    TParser p;
    p.X = c.x;
    EXPECT_NEAR(static_cast<double>(Eval(p, c.formula)), c.expected, 1e-13 * (1 + std::fabs(c.expected)))
        << c.formula;
  }
}

TEST(ExpressionParser, PowerKindFollowsAConstantExponent) {
  const struct {
    const char* formula;
    int kind;
  } cases[] = {{"x^2", 11}, {"X^(2)", 11}, {"X^3", 12},  {"X^4", 13}, {"X^5", 9},     {"X^-1", 9},
               {"X^0", 9},  {"x^2.5", 10}, {"X^PI", 10}, {"X^X", 10}, {"X^(1+1)", 10}};
  for (const auto& c : cases) {
    TParser p;
    p.SetExpression(c.formula);
    EXPECT_EQ(p.Operations().back().kind, c.kind) << c.formula;
  }
}

TEST(ExpressionParser, RunsDeepestLevelFirstInCreationOrder) {
  TParser p;
  p.SetExpression("SIN(X)+X^2/3");
  const std::vector<std::pair<int, int>> expected = {{1, 3}, {0, 3},  {1, 2}, {11, 2},
                                                     {0, 2}, {14, 1}, {6, 1}, {3, 0}};
  EXPECT_EQ(KindsAndLevels(p), expected);
  p.SetExpression("X");
  EXPECT_EQ(KindsAndLevels(p), (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST(ExpressionParser, ReadsVariablesAtEachRunAndIsZeroWithoutFormula) {
  TParser p;
  EXPECT_EQ(p.Value(), 0);
  p.SetExpression("X*Y+T");
  for (double x : {1.0, 2.0, -3.0}) {
    p.X = x;
    p.Y = 10;
    p.T = 0.5;
    EXPECT_DOUBLE_EQ(static_cast<double>(p.Value()), x * 10 + 0.5);
  }
  p.SetExpression("");
  EXPECT_EQ(p.Value(), 0);
  EXPECT_EQ(p.Expression(), "");
}

// A balanced, bracketed sum of 32 terms on level 5; `pairs` of them are
// (1+1), each putting two operations on level 6, and one may be -(1).
std::string WideFormula(int pairs, bool one_negation) {
  std::vector<std::string> terms(32, "1");
  for (int k = 0; k < pairs; ++k) terms[k] = "(1+1)";
  if (one_negation) terms[pairs + 1] = "-(1)";  // a left operand: a sum takes no negation on its right
  while (terms.size() > 1) {
    std::vector<std::string> next;
    for (std::size_t k = 0; k < terms.size(); k += 2)
      next.push_back("(" + terms[k] + "+" + terms[k + 1] + ")");
    terms.swap(next);
  }
  return terms[0];
}

std::string Ones(int n) {
  std::string s = "1";
  for (int k = 1; k < n; ++k) s += "+1";
  return s;
}

TEST(ExpressionParser, NestingAndLevelLimits) {
  TParser p;
  EXPECT_EQ(Eval(p, Ones(21)), 21);
  EXPECT_THROW(p.SetExpression(Ones(22)), ETooManyNestings);
  EXPECT_EQ(Eval(p, WideFormula(25, false)), 57);  // 50 operations on level 6
  EXPECT_THROW(p.SetExpression(WideFormula(25, true)), EExpressionTooComplex);
  // Brackets add no level; nested by the thousand they end the compile
  // instead of the stack.
  const auto nested = [](int n) { return std::string(n, '(') + "X" + std::string(n, ')'); };
  p.X = 2;
  EXPECT_EQ(Eval(p, nested(1000)), 2);
  EXPECT_THROW(p.SetExpression(nested(100000)), ETooManyNestings);
  std::string chain = "X";
  for (int k = 0; k < 50000; ++k) chain += "-X";
  EXPECT_THROW(p.SetExpression(chain), ETooManyNestings);
}

// Formulas of thousands of characters: the first limit crossed refuses them,
// and none is longer than 8192 characters.
TEST(ExpressionParser, LongFormulasMeetTheFirstLimitOrTheLengthCap) {
  TParser p;
  const auto repeated = [](std::string head, std::string_view unit, std::size_t size, std::string_view tail) {
    while (head.size() + unit.size() + tail.size() <= size) head += unit;
    return head + std::string(tail);
  };
  const auto number = [](std::size_t size) { return "1." + std::string(size - 2, '0'); };
  // A single number is a formula of any length up to the cap.
  EXPECT_EQ(Eval(p, number(8192)), 1);
  EXPECT_THROW(p.SetExpression(number(8193)), EExpressionTooComplex);
  EXPECT_EQ(p.Value(), 0);
  // Sums, differences, quotients and power chains cross the level limit at
  // their 21st or 22nd term, however long they are.
  for (std::size_t size : {200u, 8000u, 200000u}) {
    SCOPED_TRACE(size);
    EXPECT_THROW(p.SetExpression(Ones(static_cast<int>(size / 2))), ETooManyNestings);
    EXPECT_THROW(p.SetExpression(repeated("X", "-X", size, "")), ETooManyNestings);
    EXPECT_THROW(p.SetExpression(repeated("X", "/X", size, "")), ETooManyNestings);
    EXPECT_THROW(p.SetExpression(repeated("X", "*-X", size, "")), ETooManyNestings);
    EXPECT_THROW(p.SetExpression(repeated("X", "^X", size, "")), ETooManyNestings);
  }
  // Arguments that are never a term: a syntax error within the cap, too
  // complex beyond it.
  EXPECT_THROW(p.SetExpression(repeated("MAX(X", ",X", 8000, ")")), ESyntaxError);
  EXPECT_THROW(p.SetExpression(repeated("MAX(X", ",X", 32767, ")")), EExpressionTooComplex);
  // Short chains keep their syntax error.
  EXPECT_THROW(p.SetExpression("2^3^2"), ESyntaxError);
}

// A constant beyond the 64-bit range is the evaluator's overflow, raised by
// the compile; a nonzero one below the smallest subnormal is refused.
TEST(ExpressionParser, ConstantsThatOverflowAreRefusedWhenCompiled) {
  TParser p;
  for (const char* formula : {"1E400", "-1E400", "1E400*0", "1E5000", "X+1.8E308", "MAX(1,1E99999)"}) {
    SCOPED_TRACE(formula);
    try {
      p.SetExpression(formula);
      ADD_FAILURE() << "compiled";
    } catch (const MathError& e) {
      EXPECT_EQ(e.kind(), MathError::Kind::Overflow);
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    EXPECT_EQ(p.Value(), 0);
  }
  EXPECT_EQ(Eval(p, "1.7976931348623157E308"), 1.7976931348623157e308);
  EXPECT_EQ(Eval(p, "4.9E-324"), 4.9e-324);
  EXPECT_EQ(Eval(p, "0E-5000"), 0);
  // Not 0, but too small for its 64-bit cell: refused as a cell's text is,
  // never compiled to 0.
  for (const char* formula : {"1E-400", "X+1E-400", "-2.5E-330", "1E-5000", "MAX(1,1E-99999)"}) {
    SCOPED_TRACE(formula);
    try {
      p.SetExpression(formula);
      ADD_FAILURE() << "compiled";
    } catch (const ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find("is not a valid floating point value"), std::string::npos) << e.what();
    }
  }
}

// Compile errors: formula, class, message.
TEST(ExpressionParser, CompileErrorsAndTheirMessages) {
  struct ErrorCase {
    std::string formula;
    const std::type_info& type;
    std::string message;
  };
  const ErrorCase cases[] = {
      {"Sin (x)", typeid(EExpressionHasBlanks), "表达式中不许有空格"},
      {"7 DIV 2", typeid(EExpressionHasBlanks), "表达式中不许有空格"},
      {"\r\nSIN(X)\t+1\r\n", typeid(EExpressionHasBlanks), "表达式中不许有空格"},  // blanks of every trim
      {"(1+2", typeid(EMissMatchingBracket), "表达式: (\")\") 缺少括号"},
      {"1+2)", typeid(EMissMatchingBracket), "表达式: (\"(\") 缺少括号"},
      {")1+2(", typeid(ESyntaxError), "错误的表达式:\r)1+2("},
      {"2^3^2", typeid(ESyntaxError), "错误的表达式:\r2^3\r2"},
      {"2*-X", typeid(ESyntaxError), "错误的表达式:\r2\r-X"},
      {"X+", typeid(ESyntaxError), "错误的表达式:\rX\r"},
      {"FOO(1)", typeid(ESyntaxError), "错误的表达式:\rFOO(1)"},
      {"MAX(1,2,3)", typeid(ESyntaxError), "错误的表达式:\r1,2\r3"},
      {"SIN(1,2)", typeid(ESyntaxError), "错误的表达式:\rSIN(1,2)"},
      {"--X", typeid(ESyntaxError), "错误的表达式:\r-\rX"},
      {"X2", typeid(ESyntaxError), "错误的表达式:\rX2"},
      {"PI2", typeid(ESyntaxError), "错误的表达式:\rPI2"},
      {".5", typeid(ESyntaxError), "错误的表达式:\r.5"},
      {"1E", typeid(ESyntaxError), "错误的表达式:\r1E"},
  };
  for (const ErrorCase& c : cases) {
    TParser p;
    p.SetExpression("1");
    try {
      p.SetExpression(c.formula);
      ADD_FAILURE() << c.formula << " compiled";
    } catch (const EMathParserError& e) {
      EXPECT_EQ(typeid(e), c.type) << c.formula;
      EXPECT_EQ(e.what(), c.message) << c.formula;
    }
    EXPECT_EQ(p.Value(), 0) << c.formula;  // the previous list is gone
  }
}

TEST(ExpressionParser, OnParserErrorTakesCompileErrorsInsteadOfRaising) {
  TParser p;
  std::string seen;
  p.OnParserError = [&](const EMathParserError& e) { seen = e.what(); };
  p.SetExpression("SIN(X)+X^2/3");
  p.SetExpression("(1");
  EXPECT_EQ(seen, "表达式: (\")\") 缺少括号");
  EXPECT_EQ(p.Value(), 0);  // nothing is left of the formula before
}

TEST(ExpressionParser, SetVariable) {
  TParser p;
  p.SetVariable("x", 4);  // an existing variable, any case
  EXPECT_EQ(p.X, 4);
  double* cell = p.SetVariable("x1", 2.5);
  EXPECT_EQ(Eval(p, "X1*x"), 10);
  *cell = 3;
  EXPECT_EQ(p.Value(), 12);
  EXPECT_EQ(p.SetVariable("X1", 1), cell);
  for (const char* bad : {"DIVA", "amod", "1X", "A-B", ""}) {
    try {
      p.SetVariable(bad, 0);
      ADD_FAILURE() << bad;
    } catch (const EBadName& e) {
      std::string upper = bad;
      for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_EQ(e.what(), std::string(bad) == "amod" ? upper : std::string(bad));
    }
  }
  // PI is a constant before it is a variable.
  p.SetVariable("PI", 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(Eval(p, "PI")), kPi);
}

TEST(ExpressionParser, ArithmeticFaultsRaiseMathErrors) {
  using K = MathError::Kind;
  const struct {
    const char* formula;
    double x;
    K kind;
  } cases[] = {
      {"1/0", 0, K::ZeroDivide},
      {"1/(1/X)", 0, K::ZeroDivide},  // hidden by a later step
      {"MAX(1/X,1)", 0, K::ZeroDivide},
      {"HEAV(LN(X))", 0, K::ZeroDivide},
      {"0/0", 0, K::InvalidOp},
      {"LN(-1)", 0, K::InvalidOp},
      {"SQRT(X)", -1, K::InvalidOp},
      {"X^0.5", -8, K::InvalidOp},
      {"POWER(-8,1/3)", 0, K::InvalidOp},
      {"ARCsin(2)", 0, K::InvalidOp},
      {"EXP(1000)", 0, K::Overflow},
      {"1E300*1E300", 0, K::Overflow},
      {"COSH(800)", 0, K::Overflow},
      {"2^1E9", 0, K::Overflow},   // squares, never a billion products
      {"2^-1E9", 0, K::Overflow},  // the product overflows first
      {"INTPOWER(2,1E9)", 0, K::Overflow},
      {"0^-1", 0, K::ZeroDivide},
      {"COTAN(0)", 0, K::ZeroDivide},
      {"1DIV0", 0, K::IntDivByZero},
      {"1MOD0.5", 0, K::IntDivByZero},
      {"1E20DIV3", 0, K::InvalidOp},  // beyond 64-bit integers
      {"3MOD-1E19", 0, K::InvalidOp},
  };
  for (const auto& c : cases) {
    TParser p;
    p.X = c.x;
    p.SetExpression(c.formula);
    try {
      p.Value();
      ADD_FAILURE() << c.formula << " ran";
    } catch (const MathError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.formula << ": " << e.what();
    }
    // A fault leaves nothing behind for the next run.
    p.SetExpression("X+1");
    EXPECT_EQ(p.Value(), c.x + 1) << c.formula;
  }
}

TEST(ExpressionParser, NonFiniteInputsAndEdgeIntegersAreNoFaults) {
  TParser p;
  p.X = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Eval(p, "X+1"), p.X);
  EXPECT_EQ(Eval(p, "1/X"), 0);
  // The smallest 64-bit integer divided by -1 has no 64-bit quotient; the real one is exact.
  EXPECT_EQ(Eval(p, "-9223372036854775808DIV-1"), 9223372036854775808.0L);
  EXPECT_EQ(Eval(p, "-9223372036854775808MOD-1"), 0);
}

TEST(ExpressionParser, RandomFunctionsDrawFromTheSharedGenerator) {
  struct Fixed : RandomSource {
    std::int32_t Below(std::int32_t) override { return 0; }
    double Real() override { return 0.25; }
  } fixed;
  RandomSource* previous = SetRng(&fixed);
  TParser p;
  EXPECT_EQ(Eval(p, "RND(8.9)"), 2);
  EXPECT_EQ(Eval(p, "RANDOM(123)"), 0.25);
  SetRng(previous);
}

TEST(ExpressionParser, EvaluationAllocatesNothing) {
  TParser p;
  p.SetExpression("SIN(X)+MAX(X,2)*X^2/3-7MOD2+INTPOWER(X,3)-LN(ABS(X)+1)");
  const long before = g_allocations;
  double sum = 0;
  for (int k = 0; k < 1000; ++k) {
    p.X = k * 0.01;
    sum += static_cast<double>(p.Value());
  }
  EXPECT_EQ(g_allocations, before);
  EXPECT_TRUE(std::isfinite(sum));
}

// What a run gives: the value's bits, or the fault it raised.
struct Outcome {
  bool faulted = false;
  std::uint64_t bits = 0;
  MathError::Kind kind = MathError::Kind::ZeroDivide;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  if (o.faulted) return out << "fault " << static_cast<int>(o.kind);
  double v;
  std::memcpy(&v, &o.bits, sizeof v);
  return out << v << " (0x" << std::hex << o.bits << std::dec << ")";
}

template <typename Run>
Outcome OutcomeOf(Run run) {
  Outcome o;
  try {
    const double v = static_cast<double>(run());
    std::memcpy(&o.bits, &v, sizeof v);
  } catch (const MathError& e) {
    o.faulted = true;
    o.kind = e.kind();
  }
  return o;
}

// The operation list run by its routines one after the other: a step whose
// result is not finite runs again with clean flags, and a flag raised there
// is the fault.
long double RunByRoutines(const TParser& p) {
  const std::vector<Operation>& ops = p.Operations();
  for (const Operation& op : ops) {
    if (!op.routine || std::isfinite(op.routine(op))) continue;
    std::feclearexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    op.routine(op);
    ThrowOnFloatFaults();
  }
  return ops.empty() ? 0 : *ops.back().result;
}

struct FixedDraws : RandomSource {
  std::int32_t Below(std::int32_t) override { return 0; }
  double Real() override {
    ++draws;
    return 0.25;
  }
  int draws = 0;
};

// Every kind of step, functions whose result passes over an infinite or NaN
// operand, faults that a later step would hide, and operands from signed
// zeros and subnormals to overflowing squares, infinities and NaNs.
TEST(ExpressionParser, RunGivesWhatTheRoutinesGiveBitForBit) {
  const char* const formulas[] = {
      "-X",
      "X+Y",
      "X-Y",
      "X*Y",
      "X/Y",
      "Y/X",
      "X^2",
      "X^3",
      "X^4",
      "X^5",
      "X^-2",
      "X^0.5",
      "X^Y",
      "-X^2",
      "SIN(X)+X^2/3",
      "tg(X)",
      "COS(X)*Y",
      "ARCtg(X)",
      "ARCsin(X)",
      "ARCcos(X)",
      "COTAN(X)",
      "EXP(X)",
      "LN(X)",
      "lg(X)",
      "LOG2(X)",
      "SINH(X)",
      "COSH(X)",
      "SQR(X)",
      "SQRT(X)",
      "ABS(X)",
      "TRUNC(X)",
      "CEIL(X)",
      "FLOOR(X)",
      "HEAV(X)",
      "SIGN(X)",
      "ZERO(X)",
      "PH(X)",
      "RND(X)",
      "RANDOM(X)",
      "MAX(X,Y)",
      "MIN(X,Y)",
      "POWER(X,Y)",
      "INTPOWER(X,Y)",
      "LOGN(X,Y)",
      "ARG(X,Y)",
      "XMODY",
      "XDIVY",
      "X^2DIVY+1",
      // A fault hidden by the steps after it, and ones that stay visible.
      "1/(1/X)",
      "EXP(-1/X)",
      "ARCtg(X*X*X*X)",
      "1/(X*1E300)",
      "MAX(1/X,Y)",
      "HEAV(LN(X))",
      "(1/X)*0+Y",
      "X/Y-X/Y",
      "-(X*X)*Y+1",
      "(X-X)/(Y-Y)",
      "SQRT(X)*0",
      "X^4/X^3-X",
      "RND(1/X)+1",
      "RND(8)+1/X",
      "X*X+3*X-2/X+SQRT(X)*0.5-X^3+LN(X+1)-COS(X)*X/7+EXP(-X)*2-X^2/5+ABS(X)",
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double xs[] = {0,
                       -0.0,
                       1,
                       -1,
                       0.5,
                       3,
                       -2.5,
                       1e-310,
                       -1e-310,
                       1e155,
                       1e300,
                       -1e300,
                       1.7e308,
                       0.1234,
                       inf,
                       -inf,
                       nan,
                       -nan,
                       std::numeric_limits<double>::signaling_NaN()};
  const double ys[] = {0, 2, -0.75, 1e-300, -inf, nan};
  FixedDraws fixed;
  RandomSource* previous = SetRng(&fixed);
  TParser p;
  for (const char* formula : formulas) {
    p.SetExpression(formula);
    for (const double x : xs)
      for (const double y : ys) {
        p.X = x;
        p.Y = y;
        const Outcome expected = OutcomeOf([&] { return RunByRoutines(p); });
        const Outcome got = OutcomeOf([&] { return p.Value(); });
        ASSERT_EQ(got, expected) << formula << " at X = " << x << ", Y = " << y;
      }
  }
  SetRng(previous);
}

// A run that meets an infinite or NaN result is never repeated from its start
// when a step draws random numbers: each draw is made once.
TEST(ExpressionParser, RandomDrawsAreMadeOnceWhateverTheRunMeets) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* formula;
    double x;
    bool faults;
  } cases[] = {
      {"RND(8)+1/X", 0, true},   // the quotient faults after the draw
      {"RND(8)+X", inf, false},  // an infinite operand is no fault
      {"RANDOM(0)*X+X", inf, false},
      {"1/X+RANDOM(0)", 0, true},  // the fault comes before the draw
  };
  for (const auto& c : cases) {
    FixedDraws counting;
    RandomSource* previous = SetRng(&counting);
    TParser p;
    p.X = c.x;
    p.SetExpression(c.formula);
    bool faulted = false;
    try {
      p.Value();
    } catch (const MathError&) {
      faulted = true;
    }
    SetRng(previous);
    EXPECT_EQ(faulted, c.faults) << c.formula;
    EXPECT_EQ(counting.draws, c.formula[0] == '1' ? 0 : 1) << c.formula;
  }
}

// Random formulas, written with only the brackets the grammar needs (signed
// numbers, exponents and the variable E included), against a direct
// evaluation of the tree they were written from.
struct Tree {
  enum Kind { kNum, kVar, kNeg, kAdd, kSub, kMul, kDiv, kPow, kSin, kMax } kind;
  double value = 0;  // a number's value; for a variable 0 is x, 1 is E
  std::vector<Tree> kids;
  std::string text;  // a number as written: plain or with an exponent
};

constexpr double kE = 1.5;

class FormulaMaker {
 public:
  explicit FormulaMaker(unsigned seed) : rng_(seed) {}

  Tree Make(int depth) {
    const int pick = depth <= 0 ? Uniform(0, 1) : Uniform(0, 9);
    Tree t{static_cast<Tree::Kind>(pick), 0, {}, {}};
    if (t.kind == Tree::kNum) {
      t.value = Uniform(-64, 64) / 8.0;
      char buf[32];
      std::snprintf(buf, sizeof buf, Uniform(0, 3) == 0 ? "%.6E" : "%g", t.value);
      t.text = buf;
    }
    if (t.kind == Tree::kVar) t.value = Uniform(0, 1);
    if (t.kind == Tree::kPow) {
      t.kids.push_back(Make(depth - 1));
      t.kids.push_back(Tree{Tree::kNum, static_cast<double>(Uniform(0, 5)), {}, {}});
    } else if (t.kind == Tree::kNeg || t.kind == Tree::kSin) {
      t.kids.push_back(Make(depth - 1));
    } else if (t.kind >= Tree::kAdd) {
      t.kids.push_back(Make(depth - 1));
      t.kids.push_back(Make(depth - 1));
    }
    return t;
  }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::mt19937 rng_;
};

long double Evaluate(const Tree& t, double x) {
  auto r = [](long double v) { return static_cast<long double>(static_cast<double>(v)); };
  switch (t.kind) {
    case Tree::kNum:
      return t.value;
    case Tree::kVar:
      return t.value == 0 ? x : kE;
    case Tree::kNeg:
      return -Evaluate(t.kids[0], x);
    case Tree::kAdd:
      return r(Evaluate(t.kids[0], x) + Evaluate(t.kids[1], x));
    case Tree::kSub:
      return r(Evaluate(t.kids[0], x) - Evaluate(t.kids[1], x));
    case Tree::kMul:
      return r(Evaluate(t.kids[0], x) * Evaluate(t.kids[1], x));
    case Tree::kDiv:
      return r(Evaluate(t.kids[0], x) / Evaluate(t.kids[1], x));
    case Tree::kPow: {
      const long double b = Evaluate(t.kids[0], x);
      long double v = 1;
      for (int k = 0; k < static_cast<int>(t.kids[1].value); ++k) v *= b;
      return r(v);
    }
    case Tree::kSin:
      return std::sin(static_cast<double>(Evaluate(t.kids[0], x)));
    case Tree::kMax: {
      const long double a = Evaluate(t.kids[0], x), b = Evaluate(t.kids[1], x);
      return a >= b ? a : b;
    }
  }
  return 0;
}

bool IsAtom(const Tree& t) { return t.kind == Tree::kNum || t.kind == Tree::kVar || t.kind >= Tree::kSin; }

std::string Write(const Tree& t);
std::string Wrap(const Tree& t, bool bare) { return bare ? Write(t) : "(" + Write(t) + ")"; }

std::string Write(const Tree& t) {
  const Tree::Kind k = t.kind;
  auto is = [](const Tree& u, std::initializer_list<Tree::Kind> ks) {
    for (Tree::Kind x : ks)
      if (u.kind == x) return true;
    return false;
  };
  switch (k) {
    case Tree::kNum:
      return t.text;
    case Tree::kVar:
      return t.value == 0 ? "x" : "E";
    case Tree::kNeg:
      return "-" + Wrap(t.kids[0], is(t.kids[0], {Tree::kVar, Tree::kPow, Tree::kSin, Tree::kMax}));
    case Tree::kAdd:
      return Wrap(t.kids[0], !is(t.kids[0], {Tree::kAdd})) + "+" +
             Wrap(t.kids[1], !is(t.kids[1], {Tree::kNeg}));
    case Tree::kSub:
      return Wrap(t.kids[0], !is(t.kids[0], {Tree::kAdd})) + "-" +
             Wrap(t.kids[1], !is(t.kids[1], {Tree::kAdd, Tree::kSub, Tree::kNeg}));
    case Tree::kMul:
      return Wrap(t.kids[0], !is(t.kids[0], {Tree::kAdd, Tree::kSub, Tree::kMul})) + "*" +
             Wrap(t.kids[1], !is(t.kids[1], {Tree::kAdd, Tree::kSub, Tree::kNeg}));
    case Tree::kDiv:
      return Wrap(t.kids[0], !is(t.kids[0], {Tree::kAdd, Tree::kSub, Tree::kMul})) + "/" +
             Wrap(t.kids[1], IsAtom(t.kids[1]) || t.kids[1].kind == Tree::kPow);
    case Tree::kPow:  // -3^2 would be -(3^2)
      return Wrap(t.kids[0],
                  IsAtom(t.kids[0]) && !(t.kids[0].kind == Tree::kNum && t.kids[0].text[0] == '-')) +
             "^" + std::to_string(static_cast<int>(t.kids[1].value));
    case Tree::kSin:
      return "SIN(" + Write(t.kids[0]) + ")";
    case Tree::kMax:
      return "MAX(" + Write(t.kids[0]) + "," + Write(t.kids[1]) + ")";
  }
  return "";
}

TEST(ExpressionParser, RandomFormulasMatchATreeEvaluation) {
  FormulaMaker maker(20261217);
  TParser p;
  int compared = 0;
  for (int n = 0; n < 3000; ++n) {
    const Tree t = maker.Make(5);
    const std::string formula = Write(t);
    const double x = 0.375 + (n % 7);
    const long double expected = Evaluate(t, x);
    if (!std::isfinite(static_cast<double>(expected)) || std::fabs(expected) > 1e250) continue;
    p.X = x;
    p.E = kE;
    try {
      p.SetExpression(formula);
      const long double v = p.Value();
      ASSERT_EQ(static_cast<double>(v), static_cast<double>(expected)) << formula;
      ++compared;
    } catch (const MathError&) {
      // A step on the way overflowed or divided by zero; the tree agrees.
      continue;
    } catch (const EMathParserError& e) {
      // Only depth may refuse a well-formed formula.
      ASSERT_TRUE(dynamic_cast<const ETooManyNestings*>(&e) || dynamic_cast<const EExpressionTooComplex*>(&e))
          << formula << ": " << e.what();
    }
  }
  EXPECT_GT(compared, 2000);
}

}  // namespace
}  // namespace numora
