/*
 * Runs the linear (HGFX2) and quadratic (HGFX16) regression commands from grid text to report
 * text. A test enters rows whose last column is y, runs a command by its item name, and then
 * checks either the report lines or the message shown in their place. Numeric checks read the
 * equation back into coefficients and take each statistic from the text after its equals sign, so
 * formatting and arithmetic are tested together. Status panel 3 tells a computation that ran from
 * input refused beforehand.
 */
#include "computewin/regression_task_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "computewin/task_bench.h"
#include "platform/number_text.h"
#include "analysis/regression_messages.h"
#include "computewin/task_command_steps.h"
#include "tests/analysis/numeric/hard_regression_reference.h"
#include "tests/analysis/numeric/multiple_regression_reference.h"
#include "tests/computewin/regression_task_reference.h"
#include "tests/support/task_command_test_fixture.h"

namespace numora {
namespace {

namespace ref = regression_task_reference;
using Lines = std::vector<std::string>;

class RegressionTaskCommandsTest : public TaskCommandTest {
 protected:
  // Binding in the constructor gives the bench its commands before any test body runs an item by
  // name.
  RegressionTaskCommandsTest() { BindTaskCommands(RegressionTaskCommands()); }
};

// Splits "Y=b0 + b1*X1 - b2*X2" into the signed coefficients and the term names.
void ParseEquation(const std::string& e, std::vector<double>& coefficients, Lines& names) {
  ASSERT_EQ(e.rfind("Y=", 0), 0u) << e;
  // Group 1 is a spaced sign between terms, group 2 the number and group 4 the term name. A
  // negative intercept as in "-2 + 1*X1" keeps its minus inside group 2, while a leading " - 3*X1"
  // has it in group 1, which is why the sign is applied separately below.
  const std::regex term(R"(( [+-] )?([0-9.E+-]+)(\*(\w+(\^2)?))?)");
  std::string rest = e.substr(2);
  std::smatch m;
  // The search may match anywhere, so requiring position 0 stops at the first text that is not a
  // term instead of skipping over it; the leftover then fails the check after the loop.
  while (std::regex_search(rest, m, term) && m.position(0) == 0 && m.length(0) > 0) {
    double v = static_cast<double>(StrToFloat(m[2].str()));
    if (m[1].matched && m[1].str() == " - ") v = -v;
    coefficients.push_back(v);
    // The intercept has no name and is recorded as an empty string. A zero intercept is left out
    // of the equation, so then the first entry is already a variable.
    names.push_back(m[4].matched ? m[4].str() : "");
    // The match points into rest, so its groups must be read before rest is replaced.
    rest = m.suffix().str();
  }
  EXPECT_TRUE(rest.empty()) << "unparsed: " << rest;
}

TEST_F(RegressionTaskCommandsTest, ExactLineReport) {
  Enter({{"1", "3"}, {"2", "5"}, {"3", "7"}, {"4", "9"}, {"5", "11"}});
  // The points lie on y = 2x + 1 with mean 7, so the total sum of squares is 16 + 4 + 0 + 4 + 16 =
  // 40 and nothing is left over for the residual.
  EXPECT_EQ(RunText("HGFX2"), (Lines{"               多元线性回归", "预测曲线：                         ",
                                     "Y=1 + 2*X1", "   剩余平方和=0", "   离差平方和=40", "   复相关系数=1",
                                     "   复相关系数=1", "   方差=0"}));
  EXPECT_EQ(tb_.Status().Text(1), "多元线性回归");
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
}

// A zero intercept is dropped, but a zero coefficient is still printed, with a minus sign. The
// first term gets no plus sign when the intercept is absent, yet a minus keeps its surrounding
// spaces.
TEST_F(RegressionTaskCommandsTest, EquationSigns) {
  const struct {
    const char* what;
    Texts grid;
    const char* equation;
  } cases[] = {
      {"zero intercept, positive first", {{"1", "3"}, {"2", "6"}, {"3", "9"}}, "Y=3*X1"},
      {"zero intercept, negative first", {{"1", "-3"}, {"2", "-6"}, {"3", "-9"}}, "Y= - 3*X1"},
      {"negative intercept and second",
       {{"1", "0", "-1"}, {"0", "1", "-4"}, {"1", "1", "-3"}, {"2", "1", "-2"}},
       "Y=-2 + 1*X1 - 2*X2"},
      {"zero intercept, first zero", {{"1", "0", "0"}, {"2", "0", "0"}, {"0", "1", "1"}}, "Y= - 0*X1 + 1*X2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(c.grid);
    EXPECT_EQ(RunText("HGFX2").at(2), c.equation);
  }
}

// The coefficients and statistics agree with numpy's least squares.
TEST_F(RegressionTaskCommandsTest, AgreesWithReferenceFits) {
  tb_.SetDecimalPlaces(15);
  const struct {
    const char* item;
    const Texts& grid;
    const double* beta;
    const double* stats;
    Lines names;
  } cases[] = {
      {"HGFX2", ref::kLinearGrid, ref::kLinearBeta, ref::kLinearStats, {"", "X1", "X2", "X3"}},
      {"HGFX16",
       ref::kQuadraticGrid,
       ref::kQuadraticBeta,
       ref::kQuadraticStats,
       {"", "X1^2", "X2^2", "X1X2", "X1", "X2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Enter(c.grid);
    const Lines lines = RunText(c.item);
    const std::size_t at = lines.size() - 6;  // the equation, then five statistics
    std::vector<double> coefficients;
    Lines names;
    ParseEquation(lines[at], coefficients, names);
    // This must stop the test on a mismatch: beta is a bare pointer, and equal name lists are what
    // keep the index below within its array.
    ASSERT_EQ(names, c.names) << lines[at];
    for (std::size_t j = 0; j < coefficients.size(); ++j)
      EXPECT_NEAR(coefficients[j], c.beta[j], 1e-9) << names[j];
    // The order is residual sum, total sum, the two correlation coefficients, then the last line,
    // labelled 方差.
    for (int s = 0; s < 5; ++s) {
      const std::string& line = lines[at + 1 + s];
      const double v = static_cast<double>(StrToFloat(line.substr(line.find('=') + 1)));
      // The tolerance is relative above 1 and absolute below: a total of 304.7 may be off by about
      // 3e-7, a residual sum of 0.304 by 1e-9.
      EXPECT_NEAR(v, c.stats[s], 1e-9 * std::max(1.0, std::fabs(c.stats[s]))) << line;
    }
  }
}

// Variables far from 0 next to their spread: the squares and products are
// nearly proportional to the linear terms. The fit is still exact least
// squares (references in exact rational arithmetic).
TEST_F(RegressionTaskCommandsTest, QuadraticRegressionOfOffsetVariables) {
  tb_.SetDecimalPlaces(15);
  for (const hard_regression_reference::QuadraticCase& c : hard_regression_reference::kQuadraticCases) {
    SCOPED_TRACE(c.name);
    Texts grid;
    for (const auto& row : c.grid) grid.emplace_back(row.begin(), row.end());
    Enter(grid);
    const Lines lines = RunText("HGFX16");
    ASSERT_EQ(lines.size(), 10u);
    std::vector<double> coefficients;
    Lines names;
    ParseEquation(lines[4], coefficients, names);
    ASSERT_EQ(coefficients.size(), c.coef.size()) << lines[4];
    for (std::size_t j = 0; j < coefficients.size(); ++j)
      EXPECT_NEAR(coefficients[j], c.coef[j], 1e-9 * std::fabs(c.coef[j])) << names[j];
    const long double sse = StrToFloat(lines[5].substr(lines[5].find('=') + 1));
    // A close fit leaves a residual sum tiny beside the total, so the error is measured against
    // the total sum of squares.
    EXPECT_NEAR(static_cast<double>(sse), static_cast<double>(c.sse), 1e-9 * static_cast<double>(c.sst));
  }
}

// The hard designs (constant, repeated, aliased, polynomial and nearly
// collinear columns, spreads of 1e-8 of the mean, offsets): the equation and
// every statistic to 12 significant digits of the exact least squares, or
// the message naming the variables that are combinations of the others.
TEST_F(RegressionTaskCommandsTest, MultipleRegressionOfTheHardDesignTable) {
  // Fifteen decimals keep the rounding of the printed text within 5e-16, the last term of the
  // coefficient and sum tolerances below.
  tb_.SetDecimalPlaces(15);
  for (const multiple_regression_reference::Case& c : multiple_regression_reference::kCases) {
    SCOPED_TRACE(c.name);
    const std::size_t n = c.y.size(), m = static_cast<std::size_t>(c.m);
    Texts grid(n);
    for (std::size_t i = 0; i < n; ++i) {
      // x is stored row by row in one flat array: with m = 3, row 2 and column 1 are at index 7. y
      // follows as the last grid column.
      for (std::size_t j = 0; j < m; ++j) grid[i].push_back(c.x[i * m + j]);
      grid[i].push_back(c.y[i]);
    }
    Enter(grid);
    // A design with dependent columns yields a message and no equation, so there is nothing to
    // parse. The status still reads as finished, unlike for a grid refused before computing.
    if (!c.dependent.empty()) {
      std::vector<std::string> names;
      for (const int j : c.dependent) names.push_back(Numbered("X", j));
      RunMessage("HGFX2", DependentVariablesMessage(names));
      EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
      continue;
    }
    const Lines lines = RunText("HGFX2");
    ASSERT_EQ(lines.size(), 8u);
    std::vector<double> coefficients;
    Lines names;
    ParseEquation(lines[2], coefficients, names);
    ASSERT_EQ(coefficients.size(), m + 1) << lines[2];
    long double largest = 0;
    for (const long double v : c.coef) largest = std::max(largest, std::fabs(v));
    // The share of the largest coefficient gives room to those near 0: with a largest of 1e6, an
    // exact 0 may come out as about 1e-12.
    for (std::size_t j = 0; j <= m; ++j)
      EXPECT_LE(std::fabs(coefficients[j] - c.coef[j]), 1e-12L * std::fabs(c.coef[j]) + 1e-18L * largest + 5e-16L)
          << "b" << j << " in " << lines[2];
    const auto value = [&](std::size_t k) { return StrToFloat(lines[k].substr(lines[k].find('=') + 1)); };
    // For an exact fit the first term vanishes, and the share of the total sum allows for the
    // rounding noise that remains.
    EXPECT_LE(std::fabs(value(3) - c.sse), 1e-12L * c.sse + 1e-28L * c.sst + 5e-16L) << lines[3];
    EXPECT_LE(std::fabs(value(4) - (c.ssr + c.sse)), 1e-12L * c.sst + 5e-16L) << lines[4];
    EXPECT_LE(std::fabs(value(5) - c.multiple_r), 1e-12L) << lines[5];
    EXPECT_LE(std::fabs(value(6) - c.multiple_r), 1e-12L) << lines[6];
  }
}

// A 0/1 variable is its own square: the quadratic model cannot tell the
// square's coefficient from the linear term's, and says so.
TEST_F(RegressionTaskCommandsTest, QuadraticRegressionNamesATermTheDataCannotTell) {
  // Seven rows exceed the six coefficients of the model, so the refusal comes from the dependence
  // and not from the row count. X1^2 precedes X1 in the term order, and the later of the two is
  // the one named.
  Enter({{"0", "1", "2"}, {"1", "2", "5"}, {"0", "3", "4"}, {"1", "4", "13"}, {"0", "5", "12"}, {"1", "6", "25"},
         {"0", "7", "24"}});
  RunMessage("HGFX16", DependentVariablesMessage({"X1"}));
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
  EXPECT_EQ(DependentVariablesMessage({"X1"}), "X1与常数项或其他变量线性相关，数据确定不了它的回归系数，无法回归！");
  // Several names are joined by 、 and the pronoun turns plural, 它们 for 它.
  EXPECT_EQ(DependentVariablesMessage({"X1", "X3"}),
            "X1、X3与常数项或其他变量线性相关，数据确定不了它们的回归系数，无法回归！");
}

TEST_F(RegressionTaskCommandsTest, QuadraticReport) {
  // y = x^2 - 2x + 3 in one variable: the terms X1^2 and X1.
  Enter({{"0", "3"}, {"1", "2"}, {"2", "3"}, {"3", "6"}});
  // The y values 3, 2, 3, 6 have mean 3.5, so the total sum is 0.25 + 2.25 + 0.25 + 6.25 = 9.
  Lines lines = RunText("HGFX16");
  ASSERT_EQ(lines.size(), 10u);
  // The residual sum and the variance are rounding noise of an exact fit.
  EXPECT_LT(std::fabs(static_cast<double>(StrToFloat(lines[5].substr(lines[5].find('=') + 1)))), 1e-20);
  EXPECT_LT(std::fabs(static_cast<double>(StrToFloat(lines[9].substr(lines[9].find('=') + 1)))), 1e-20);
  // Once both noisy values have been checked, they are cut off after the equals sign so that the
  // whole report can be compared as exact text.
  lines[5] = lines[5].substr(0, lines[5].find('=') + 1);
  lines[9] = lines[9].substr(0, lines[9].find('=') + 1);
  EXPECT_EQ(lines, (Lines{"               最小二乘拟合", "                         ", "所选最高次数：  2",
                          "预测曲线：                         ", "Y=3 + 1*X1^2 - 2*X1", "   剩余平方和=",
                          "   离差平方和=9", "   复相关系数=1", "   复相关系数=1", "   方差="}));
  EXPECT_EQ(tb_.Status().Text(1), "二次回归");
}

TEST_F(RegressionTaskCommandsTest, QuadraticTermOrder) {
  // Squares come first, then products with the lower index leading, then linear terms: m(m + 3)/2
  // names, so 9 for three variables. The intercept is not listed.
  EXPECT_EQ(QuadraticTermNames(1), (Lines{"X1^2", "X1"}));
  EXPECT_EQ(QuadraticTermNames(2), (Lines{"X1^2", "X2^2", "X1X2", "X1", "X2"}));
  EXPECT_EQ(QuadraticTermNames(3), (Lines{"X1^2", "X2^2", "X3^2", "X1X2", "X1X3", "X2X3", "X1", "X2", "X3"}));
}

TEST_F(RegressionTaskCommandsTest, GridsWithoutAFitAreRefused) {
  const struct {
    const char* item;
    Texts grid;
    std::string_view message;
  } cases[] = {
      {"HGFX2", {{"1"}, {"2"}}, kNoSelectionMessage},
      {"HGFX16", {{"1"}, {"2"}}, kNoSelectionMessage},
      // Two coefficients need two observations; the quadratic in two
      // variables six.
      {"HGFX2", {{"1", "2"}}, kTooFewObservationsMessage},
      {"HGFX16",
       {{"1", "2", "3"}, {"2", "1", "3"}, {"3", "3", "1"}, {"4", "1", "1"}, {"5", "2", "2"}},
       kTooFewObservationsMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Enter(c.grid);
    RunMessage(c.item, c.message);
    // The cases share one bench, so this also shows that no earlier case reached a computation.
    EXPECT_EQ(tb_.Status().Text(3), "");  // nothing computed
  }
  task_doc_.Resize(3, 1);  // no data row
  RunMessage("HGFX16", kNoSelectionMessage);
}

TEST_F(RegressionTaskCommandsTest, TextThatIsNotANumberEndsTheCommand) {
  for (const char* item : {"HGFX2", "HGFX16"}) {
    SCOPED_TRACE(item);
    Enter({{"1", "2"}, {"2", "a"}, {"3", "5"}});
    // The expected error has to be registered before the run that raises it. The bad cell must end
    // the command without a report, and the count of reports stays 0 across both items.
    ui_.ExpectError(InvalidFloatMessage("a"));
    EXPECT_FALSE(tb_.Run(item));
    EXPECT_TRUE(ui_.Verify());
    EXPECT_EQ(main_.TextReportsShown(), 0);
  }
}

}  // namespace
}  // namespace numora
