// The equation pages of the function window on the formula evaluator: the
// system page's grids and solvers, and the roots of one equation.
#include "analysis/equation_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/numeric/expression_errors.h"
#include "platform/number_text.h"
#include "platform/random.h"

namespace numora {
namespace {

using Strings = std::vector<std::string>;

// Hands out fixed reals in turn and counts the draws.
class ListRandom : public RandomSource {
 public:
  // Real() reduces the draw count modulo the list size, so the list must not be empty. Once it
  // runs out, it starts again from the first value.
  explicit ListRandom(std::vector<double> reals) : reals_(std::move(reals)) {}
  std::int32_t Below(std::int32_t) override { return 0; }
  double Real() override { return reals_[draws++ % reals_.size()]; }
  std::size_t draws = 0;

 private:
  std::vector<double> reals_;
};

// Installs a source for the length of a scope. SetRng returns the source it replaces, which the
// destructor puts back, so one test's fixed numbers do not leak into the next. Only a pointer is
// installed: declare the source before this object, so that it is destroyed after it.
class ScopedRandom {
 public:
  explicit ScopedRandom(RandomSource& source) : previous_(SetRng(&source)) {}
  ~ScopedRandom() { SetRng(previous_); }

 private:
  RandomSource* previous_;
};

long double Number(const std::string& text) { return StrToFloat(text); }

TEST(EquationGridTest, CountsLabelsAndWidths) {
  // An empty field counts as 4 equations, and numbers outside 1..kMaxEquationCount are pulled to
  // the nearer end, so "-2" shows 1. A fraction raises an error.
  const struct {
    const char* text;
    std::int32_t shown;
  } shown[] = {{"", 4}, {"3", 3}, {"0", 1}, {"-2", 1}, {"1000", 1000}, {"99999999", kMaxEquationCount}};
  for (const auto& c : shown) EXPECT_EQ(ShownEquationCount(c.text), c.shown) << c.text;
  EXPECT_THROW(ShownEquationCount("2.5"), ConversionError);

  // Unlike the count above, text that is not a whole number gives nullopt here instead of an
  // error, and so does an empty field. Numbers out of range are still clamped.
  EXPECT_EQ(ChangedEquationCount("5"), 5);
  EXPECT_EQ(ChangedEquationCount("0"), 1);
  EXPECT_EQ(ChangedEquationCount("2000000000"), kMaxEquationCount);
  for (const char* text : {"", "a", "1.5", "3x"}) EXPECT_EQ(ChangedEquationCount(text), std::nullopt) << text;

  EXPECT_EQ(EquationRowLabel(2), "方程表达式2");
  EXPECT_EQ(StartValueRowLabel(12), "X12初值");
  // The equation column gets the width less 130: 500 gives 370. The start column gets half of
  // that, rounded down, so 500 and 501 both give 185. At 131 the half would be 0, and the floor of
  // 1 applies.
  EXPECT_EQ(EquationColumnWidth(500), 370);
  EXPECT_EQ(EquationColumnWidth(100), 1);
  EXPECT_EQ(StartColumnWidth(500), 185);
  EXPECT_EQ(StartColumnWidth(501), 185);
  EXPECT_EQ(StartColumnWidth(131), 1);
  EXPECT_EQ(StartColumnWidth(20), 1);
}

TEST(EvalEquationsTest, SetsTheVariablesThenEvaluatesEachEquation) {
  TParser parser;
  // Element 0 of these arrays is unused; equations and variables count from 1. With x1=2, x2=5,
  // x3=1 the first gives 2+5=7 and the second 2*5-1=9.
  const arraystr equations = {"", "x1+x2", "x1*x2-x3", "X"};
  const arraydd x = {0, 2, 5, 1};
  arraydd y(4, 0.0L);
  parser.X = 7;
  EvalEquations(parser, 3, x, equations, y);
  EXPECT_EQ(y[1], 7);
  EXPECT_EQ(y[2], 9);
  EXPECT_EQ(y[3], 7);  // the formula's own X is not one of x1..xn
  // The parser is left holding the last equation evaluated, so a caller must set its expression
  // again before using it for another formula.
  EXPECT_EQ(parser.Expression(), "X");
}

TEST(SystemPageTest, SolvesOrTellsWhyNot) {
  const struct {
    const char* what;
    Strings equations, starts;
    std::string message;
    std::vector<long double> solution;  // empty: none
    double within = 1e-5;
  } cases[] = {
      {"Newton", {"x1*x1-2"}, {"1"}, std::string(kSystemSolvedMessage), {std::sqrt(2.0L)}},
      {"two equations",
       {"x1*x1+x2*x2-4", " x1-x2 "},
       {"1", "2"},
       std::string(kSystemSolvedMessage),
       {std::sqrt(2.0L), std::sqrt(2.0L)}},
      // The difference Jacobian vanishes at -0.5; steepest descent takes over.
      {"gradient after a singular start",
       {"x1*x1-1"},
       {"-0.5"},
       std::string(kSystemSolvedMessage),
       {-1},
       2e-3},
      {"both fail, singular", {"x1+x2-1", "x1+x2-3"}, {"0", "0"}, std::string(kSystemSingularMessage), {}},
      {"both fail, degenerate step", {"x1*x1+1"}, {"2"}, std::string(kSystemFailedMessage), {}},
      {"an equation missing", {"x1-1", "  "}, {"1", "1"}, std::string(kEquationMissingMessage), {}},
  };
  for (const auto& c : cases) {
    // A new parser for each case keeps variables and expressions of one system out of the next.
    TParser parser;
    const SystemPageOutcome out = SolveSystemPage(parser, c.equations, c.starts, "1e-5", "1000");
    EXPECT_EQ(out.message, c.message) << c.what;
    // The solution is dereferenced below, so a mismatch has to stop the test here. Cases that
    // expect none end after this check.
    ASSERT_EQ(out.solution.has_value(), !c.solution.empty()) << c.what;
    if (!out.solution) continue;
    ASSERT_EQ(out.solution->size(), c.solution.size()) << c.what;
    for (std::size_t i = 0; i < c.solution.size(); ++i)
      EXPECT_NEAR(Number((*out.solution)[i]), c.solution[i], c.within) << c.what;
  }
}

TEST(SystemPageTest, EmptyStartValuesAreDrawnInRowOrder) {
  ListRandom rng({0.25, 0.75});
  ScopedRandom installed(rng);
  const Strings equations = {"x1*x1+x2*x2-4", "x1-x2*x2"};
  TParser parser;
  const SystemPageOutcome drawn = SolveSystemPage(parser, equations, {"", ""}, "", "");
  // One draw for each empty start value; the typed run below must leave the count at 2.
  EXPECT_EQ(rng.draws, 2u);
  const SystemPageOutcome typed = SolveSystemPage(parser, equations, {"0.25", "0.75"}, "", "");
  EXPECT_EQ(rng.draws, 2u);
  ASSERT_TRUE(drawn.solution);
  // The texts must agree exactly. The system is not symmetric in x1 and x2, so drawing in the
  // other order would start from (0.75, 0.25) instead of (0.25, 0.75).
  EXPECT_EQ(drawn.solution, typed.solution);
  EXPECT_EQ(drawn.message, kSystemSolvedMessage);
}

TEST(SystemPageTest, TolerancesBelowOneInATrillionFallBackToTheDefaults) {
  TParser parser;
  // Returns the solution as texts, so that two runs can be compared digit for digit. A missing
  // solution is recorded as a failure and becomes an empty list.
  auto solve = [&](const Strings& eqs, const Strings& starts, const char* tolerance) {
    const SystemPageOutcome out = SolveSystemPage(parser, eqs, starts, tolerance, "");
    EXPECT_TRUE(out.solution) << tolerance;
    return out.solution.value_or(Strings{});
  };
  // Newton: 1e-13 is taken as 1e-5, like an empty field; 1e-9 is kept.
  const Strings newton = {"x1*x1-2"}, from_one = {"1"};
  EXPECT_EQ(solve(newton, from_one, "1e-13"), solve(newton, from_one, ""));
  EXPECT_EQ(solve(newton, from_one, "1e-13"), solve(newton, from_one, "1e-5"));
  // Shows that the tolerance reaches the printed digits; without this difference the two
  // equalities above would prove nothing.
  EXPECT_NE(solve(newton, from_one, "1e-13"), solve(newton, from_one, "1e-9"));
  // Steepest descent: 1e-13 is taken as 1e-6.
  const Strings gradient = {"x1*x1-1"}, singular_start = {"-0.5"};
  EXPECT_EQ(solve(gradient, singular_start, "1e-13"), solve(gradient, singular_start, ""));
  EXPECT_EQ(solve(gradient, singular_start, "1e-13"), solve(gradient, singular_start, "1e-6"));
  EXPECT_NE(solve(gradient, singular_start, "1e-13"), solve(gradient, singular_start, "1e-3"));
}

// A field that is not a number raises ConversionError, while a malformed equation raises the
// parser's own error. Neither is turned into an outcome message.
TEST(SystemPageTest, BadTextsRaiseTheirErrors) {
  TParser parser;
  EXPECT_THROW(SolveSystemPage(parser, {"x1-1"}, {"one"}, "", ""), ConversionError);
  EXPECT_THROW(SolveSystemPage(parser, {"x1-1"}, {"1"}, "", "1.5"), ConversionError);
  EXPECT_THROW(SolveSystemPage(parser, {"x1-1"}, {"1"}, "tiny", ""), ConversionError);
  EXPECT_THROW(SolveSystemPage(parser, {"x1-"}, {"1"}, "", ""), EMathParserError);
}

// The lines the single-equation page lists.
struct Listing {
  std::string message;
  Strings lines;
};

// Collects the lines the page hands to its callback, in order. The page takes the budget and
// tolerance before the equation; here they come last so that they can have defaults.
Listing SolveSingle(TParser& parser, const std::string& start, const std::string& f,
                    const std::string& budget = "100", const std::string& tolerance = "1e-5") {
  Listing out;
  out.message = SolveSingleEquationPage(parser, start, budget, tolerance, f,
                                        [&](const std::string& line) { out.lines.push_back(line); });
  return out;
}

// The value of an "x(k)=  value" line, after checking its head.
long double ListedValue(const std::string& line, int k) {
  const std::string head = "x(" + std::to_string(k) + ")=  ";
  EXPECT_EQ(line.substr(0, head.size()), head) << line;
  // The head check above does not stop the test; a line shorter than the head makes substr throw
  // std::out_of_range.
  return Number(line.substr(head.size()));
}

TEST(SingleEquationPageTest, ListsTheRootNearTheStartThenTheOthersOnce) {
  TParser parser;
  const Listing quadratic = SolveSingle(parser, "1", "x*x-4");
  EXPECT_EQ(quadratic.message, "");
  ASSERT_EQ(quadratic.lines.size(), 2u);
  EXPECT_NEAR(ListedValue(quadratic.lines[0], 1), 2, 1e-5);
  EXPECT_NEAR(ListedValue(quadratic.lines[1], 2), -2, 1e-5);

  const Listing cubic = SolveSingle(parser, "0.5", "(x-1)*(x-2)*(x+3)");
  ASSERT_EQ(cubic.lines.size(), 3u);
  std::vector<long double> roots;
  for (int k = 1; k <= 3; ++k) roots.push_back(ListedValue(cubic.lines[k - 1], k));
  // The numbering was checked in listing order; the order of the roots themselves is left open, so
  // they are sorted before comparing.
  std::sort(roots.begin(), roots.end());
  EXPECT_NEAR(roots[0], -3, 1e-4);
  EXPECT_NEAR(roots[1], 1, 1e-4);
  EXPECT_NEAR(roots[2], 2, 1e-4);
}

TEST(SingleEquationPageTest, NothingListedWithoutARealRoot) {
  TParser parser;
  const Listing none = SolveSingle(parser, "1", "x*x+1");
  // Finding no real root is not reported as an error: the message stays empty too.
  EXPECT_EQ(none.message, "");
  EXPECT_TRUE(none.lines.empty());
}

TEST(SingleEquationPageTest, AnEmptyOrBlankEquationIsRefused) {
  TParser parser;
  for (const char* f : {"", "   ", "\n"}) {
    const Listing out = SolveSingle(parser, "1", f);
    EXPECT_EQ(out.message, kEmptyEquationMessage) << '[' << f << ']';
    EXPECT_TRUE(out.lines.empty());
  }
}

TEST(SingleEquationPageTest, AToleranceOfZeroOrLessIsRefused) {
  TParser parser;
  // "-0" is included because a negative zero is still not greater than zero.
  for (const char* tolerance : {"-1", "0", "-1e-5", "-0"}) {
    const Listing out = SolveSingle(parser, "1", "x*x-4", "100", tolerance);
    EXPECT_EQ(out.message, kToleranceNotPositiveMessage) << tolerance;
    EXPECT_TRUE(out.lines.empty()) << tolerance;
  }
  EXPECT_EQ(SolveSingle(parser, "1", "x*x-4", "100", "1e-9").message, "");
}

TEST(SingleEquationPageTest, AnEmptyStartDrawsItsStartPoints) {
  // x := 1 + r1 for the single root; a := r2, b := a + r3, c := b + r4 for the scan.
  ListRandom rng({0.5, 0.125, 0.25, 0.5});
  ScopedRandom installed(rng);
  TParser parser;
  const Listing out = SolveSingle(parser, "", "x-5");
  // The start is 1+0.5=1.5 and the scan points are 0.125, 0.375 and 0.875. The list would wrap on
  // a fifth draw, so the count is what catches an extra one.
  EXPECT_EQ(rng.draws, 4u);
  // The line has one root, which must not be listed again by the scan.
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_NEAR(ListedValue(out.lines[0], 1), 5, 1e-9);
}

TEST(SingleEquationPageTest, BadTextsRaiseTheirErrors) {
  TParser parser;
  EXPECT_THROW(SolveSingle(parser, "a", "x-1"), ConversionError);
  EXPECT_THROW(SolveSingle(parser, "1", "x-1", "ten"), ConversionError);
  EXPECT_THROW(SolveSingle(parser, "1", "x-1", "100", "small"), ConversionError);
  EXPECT_THROW(SolveSingle(parser, "1", "x-(1"), EMathParserError);
}

}  // namespace
}  // namespace numora
