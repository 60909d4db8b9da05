#include "analysis/curve_fitting_commands.h"

#include <gtest/gtest.h>


#include <cmath>
#include <string>
#include <vector>

#include "core/parameter_dialog_windows.h"
#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/analysis/numeric/hard_regression_reference.h"
#include "tests/support/field_picker_test_fixture.h"

namespace numora {
namespace {

using Lines = std::vector<std::string>;

class CurveFittingTest : public FieldPickerCommandTest {
 protected:
  CurveFittingTest() { BindCommands(CurveFittingCommands()); }

  // Columns of numbers from grid column 1, row 1 on; the block selected.
  void Table(const std::vector<std::vector<std::string>>& columns) {
    const int rows = static_cast<int>(columns[0].size()), cols = static_cast<int>(columns.size());
    doc_.Resize(cols + 2, rows + 2);
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) doc_.SetCell(c + 1, r + 1, columns[c][r]);
    readings_.rect = {1, 1, cols + 1, rows + 1};
  }

  Lines Report() { return wb_.CurrentTextReport().Lines(); }
};

const std::vector<std::vector<std::string>> kLine = {{"1", "2", "3", "4", "5"}, {"3", "5", "7", "9", "11"}};

TEST_F(CurveFittingTest, LeastSquaresFitReportsListingCurveAndStatistics) {
  Table(kLine);
  Pick({0}, {1});
  ui_.ExpectInput(std::string(kFitDegreeCaption), std::string(kFitDegreePrompt), "", "1");
  wb_.Run("HGFX4");
  const std::string b17(17, ' '), b5(5, ' ');
  const Lines expected = {
      "               最小二乘拟合",
      std::string(kDataHeading),
      "数据1" + b17 + "1" + b5 + "3" + b5,
      "数据2" + b17 + "2" + b5 + "5" + b5,
      "数据3" + b17 + "3" + b5 + "7" + b5,
      "数据4" + b17 + "4" + b5 + "9" + b5,
      "数据5" + b17 + "5" + b5 + "11" + b5,
      std::string(25, ' '),
      "所选最高次数：  1",
      std::string(kCurveLine),
      "Y=1 + 2*X^1",
      "   剩余平方和=0",
      "   离差平方和=40",
      "   复相关系数=1",
      "   复相关系数=1",
      "   方差=0",
  };
  EXPECT_EQ(Report(), expected);
  EXPECT_EQ(wb_.TextReportsShown(), 1);
  EXPECT_EQ(wb_.Status().Text(1), "最小二乘拟合");
  EXPECT_EQ(wb_.Status().Text(3), kComputedText);
}

TEST_F(CurveFittingTest, LeastSquaresFitDegreeAnswers) {
  struct Case {
    std::optional<std::string> answer;  // nullopt: the box cancelled
    std::string degree_line;
  };
  const Case cases[] = {
      {"0", "所选最高次数：  1"},          {"-3", "所选最高次数：  1"},
      {"3", "所选最高次数：  3"},          {"", "所选最高次数：  1"},  // the best degree of an exact line
      {std::nullopt, "所选最高次数：  1"},                             // cancelled: the empty default
  };
  Table(kLine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(cancel)"));
    Pick({0}, {1});
    ui_.ExpectInput(std::string(kFitDegreeCaption), std::string(kFitDegreePrompt), "", c.answer);
    wb_.Run("HGFX4");
    ASSERT_GE(Report().size(), 9u);
    EXPECT_EQ(Report()[8], c.degree_line);
    // Every point is listed after the automatic degree too.
    EXPECT_EQ(Report()[6].substr(0, 7), "数据5");
  }
  Pick({0}, {1});
  ui_.ExpectInput(std::string(kFitDegreeCaption), std::string(kFitDegreePrompt), "", "two");
  ui_.ExpectError(InvalidIntegerMessage("two"));
  EXPECT_FALSE(wb_.Run("HGFX4"));

  // Five points do not determine a degree of 5 or more: a message, no report.
  const int shown = wb_.TextReportsShown();
  for (const char* answer : {"5", "25"}) {
    Pick({0}, {1});
    ui_.ExpectInput(std::string(kFitDegreeCaption), std::string(kFitDegreePrompt), "", answer);
    ui_.ExpectMessage(std::string(kUnsupportedDegreeMessage), std::string(kAppTitle));
    wb_.Run("HGFX4");
    EXPECT_EQ(wb_.Status().Text(3), kComputedText);  // the refusal ends the computing state
  }
  EXPECT_EQ(wb_.TextReportsShown(), shown);

  // Above 20 fits degree 20 where the points determine it.
  std::vector<std::vector<std::string>> line(2);
  for (int i = 1; i <= 25; ++i) {
    line[0].push_back(std::to_string(i));
    line[1].push_back(std::to_string(2 * i + 1));
  }
  Table(line);
  Pick({0}, {1});
  ui_.ExpectInput(std::string(kFitDegreeCaption), std::string(kFitDegreePrompt), "", "25");
  wb_.Run("HGFX4");
  ASSERT_GE(Report().size(), 29u);
  EXPECT_EQ(Report()[28], "所选最高次数：  20");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CurveFittingTest, PickerChecksAndCancel) {
  Table({{"1", "2"}, {"3", "4"}, {"5", "6"}});
  struct Case {
    std::vector<int> x, y;
    std::string_view message;
  };
  const Case cases[] = {
      {{}, {1}, kNoXColumnMessage},
      {{0, 2}, {1}, kManyXColumnsMessage},
      {{0}, {}, kNoYColumnMessage},
      {{0}, {1, 2}, kManyYColumnsMessage},
  };
  for (const char* item : {"HGFX4", "HGFX7", "HGFX13", "HGFX14"}) {
    SCOPED_TRACE(item);
    for (const Case& c : cases) {
      Pick(c.x, c.y);
      ui_.ExpectMessage(std::string(c.message), std::string(kAppTitle));
      wb_.Run(item);
    }
    Pick({0}, {1}, true);
    wb_.Run(item);
  }
  EXPECT_EQ(wb_.TextReportsShown() + wb_.ResultReportsShown(), 0);
  EXPECT_EQ(wb_.Status().Text(3), "");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CurveFittingTest, SingleCellIsNoSelection) {
  Table({{"1"}});
  for (const char* item : {"HGFX4", "HGFX7", "HGFX13", "HGFX14", "HGFX15"}) {
    ui_.ExpectMessage(std::string(kNoSelectionMessage), std::string(kAppTitle));
    wb_.Run(item);
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CurveFittingTest, PolynomialRegressionWritesPlainPowers) {
  // y = x^2: intercept and linear term exactly 0.
  Table({{"1", "2", "3", "4"}, {"1", "4", "9", "16"}});
  Pick({0}, {1});
  ui_.ExpectInput(std::string(kPolyDegreeCaption), std::string(kPolyDegreePrompt), "2", "2");
  wb_.Run("HGFX14");
  const Lines lines = Report();
  ASSERT_EQ(lines.size(), 2u + 4 + 1 + 2 + 5);
  EXPECT_EQ(lines[0], "               最小二乘多项式回归");
  EXPECT_EQ(lines[2],
            "数据1" + std::string(17, ' ') + "1" + std::string(5, ' ') + "1");  // no trailing blanks
  EXPECT_EQ(lines[7], std::string(kCurveLine));
  EXPECT_EQ(lines[8], "Y= - 0*X1 + 1*X2");

  // An empty answer ends the command with the computing text left in panel 3.
  Pick({0}, {1});
  ui_.ExpectInput(std::string(kPolyDegreeCaption), std::string(kPolyDegreePrompt), "2", "");
  wb_.Run("HGFX14");
  EXPECT_EQ(wb_.TextReportsShown(), 1);
  EXPECT_EQ(wb_.Status().Text(1), "最小二乘多项式回归");
  EXPECT_EQ(wb_.Status().Text(3), kComputingText);
}

TEST_F(CurveFittingTest, PolynomialRegressionOnSmallAndHighDegreeData) {
  // A line on x = 1e-7..1e-6: a positive slope and a perfect fit.
  std::vector<std::vector<std::string>> tiny(2);
  for (int k = 1; k <= 10; ++k) {
    tiny[0].push_back(std::to_string(k) + "E-7");
    tiny[1].push_back(std::to_string(3 + 2 * k));
  }
  Table(tiny);
  Pick({0}, {1});
  ui_.ExpectInput(std::string(kPolyDegreeCaption), std::string(kPolyDegreePrompt), "2", "1");
  wb_.Run("HGFX14");
  Lines lines = Report();
  ASSERT_EQ(lines.size(), 14u + 6);
  EXPECT_EQ(lines[14], "Y=3 + 20000000*X1");
  EXPECT_EQ(lines[15], "   剩余平方和=0");
  EXPECT_EQ(lines[17], "   复相关系数=1");
  EXPECT_EQ(lines[18], "   复相关系数=1");

  EXPECT_TRUE(ui_.Verify());
}

// Points that determine a polynomial exactly are fitted even where its
// coefficients in powers of x cancel far beyond the scaled fit's: x = 1..15
// with y the sum of x^k, k = 0..9, at degree 9 gives every coefficient 1.
TEST_F(CurveFittingTest, PolynomialRegressionOfAnExactHighDegree) {
  std::vector<std::vector<std::string>> table(2);
  for (long long x = 1; x <= 15; ++x) {
    long long y = 0, p = 1;
    for (int k = 0; k <= 9; ++k, p *= x) y += p;
    table[0].push_back(std::to_string(x));
    table[1].push_back(std::to_string(y));
  }
  Table(table);
  wb_.DecimalPlaces = 15;
  Pick({0}, {1});
  ui_.ExpectInput(std::string(kPolyDegreeCaption), std::string(kPolyDegreePrompt), "2", "9");
  ASSERT_TRUE(wb_.Run("HGFX14"));
  EXPECT_TRUE(ui_.Verify());
  const Lines lines = Report();
  ASSERT_EQ(lines.size(), 2u + 15 + 1 + 2 + 5);
  EXPECT_EQ(lines[19], "Y=1 + 1*X1 + 1*X2 + 1*X3 + 1*X4 + 1*X5 + 1*X6 + 1*X7 + 1*X8 + 1*X9");
  EXPECT_EQ(lines[20], "   剩余平方和=0");
  EXPECT_EQ(lines[22], "   复相关系数=1");
  EXPECT_EQ(lines[23], "   复相关系数=1");
  EXPECT_EQ(wb_.Status().Text(3), kComputedText);

  // 25 distinct x near 1e300 determine degree 20, but x^20 lies beyond the
  // range of the reals: the message says so, and there is no report.
  std::vector<std::vector<std::string>> far(2);
  for (int i = 1; i <= 25; ++i) {
    far[0].push_back(GeneralText(1e300L * (1 + 0.01L * i)));
    far[1].push_back(std::to_string(i % 3));
  }
  Table(far);
  Pick({0}, {1});
  ui_.ExpectInput(std::string(kPolyDegreeCaption), std::string(kPolyDegreePrompt), "2", "20");
  ui_.ExpectMessage(std::string(kBeyondPrecisionDegreeMessage), std::string(kAppTitle));
  wb_.Run("HGFX14");
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(wb_.TextReportsShown(), 1);
  EXPECT_EQ(wb_.Status().Text(3), kComputedText);
}

// Every polynomial case of the hard-input table (degrees up to 20 on 30 noisy
// points, x near 1e-7, y near 1e300, years, clustered x), typed into the grid
// and fitted by both commands that ask for a degree: the residual sum of
// squares of the exact fit.
TEST_F(CurveFittingTest, PolynomialFitsOfTheHardInputTable) {
  struct Command {
    const char* item;
    std::string_view caption, prompt;
    const char* default_text;
  };
  const Command commands[] = {
      {"HGFX4", kFitDegreeCaption, kFitDegreePrompt, ""},
      {"HGFX14", kPolyDegreeCaption, kPolyDegreePrompt, "2"},
  };
  wb_.DecimalPlaces = 15;
  for (const Command& command : commands) {
    for (const hard_regression_reference::PolynomialCase& c : hard_regression_reference::kPolynomialCases) {
      SCOPED_TRACE(std::string(command.item) + ": " + c.name);
      std::vector<std::vector<std::string>> table(2);
      for (std::size_t i = 0; i < c.x.size(); ++i) {
        table[0].push_back(GeneralText(c.x[i]));
        table[1].push_back(GeneralText(c.y[i]));
      }
      // The general text keeps 15 digits: fit what the grid holds.
      Table(table);
      Pick({0}, {1});
      ui_.ExpectInput(std::string(command.caption), std::string(command.prompt), command.default_text,
                      std::to_string(c.degree));
      wb_.Run(command.item);
      const Lines lines = Report();
      ASSERT_GE(lines.size(), 6u);
      const std::string& sse_line = lines[lines.size() - 5];
      ASSERT_EQ(sse_line.rfind("   剩余平方和=", 0), 0u);
      const long double sse = StrToFloat(sse_line.substr(std::string("   剩余平方和=").size()));
      // The grid's 15 digits move the data by up to 5e-15 of their size.
      EXPECT_LE(std::fabs(sse - c.sse), 1e-6L * (c.sst + c.sse)) << sse_line;
      for (const std::string& line : lines) {
        EXPECT_EQ(line.find("INF"), std::string::npos) << line;
        EXPECT_EQ(line.find("NAN"), std::string::npos) << line;
      }
    }
  }
  EXPECT_TRUE(ui_.Verify());
}

// The automatic degree (an empty answer) of noisy lines of 4 to 50 points,
// a noisy cubic, an exact quadratic and a noisy line near 1e-8: the degree
// of least corrected Schwarz criterion, never n - 1 for a noisy line.
TEST_F(CurveFittingTest, AutomaticDegreeOfTheHardInputTable) {
  for (const hard_regression_reference::DegreeCase& c : hard_regression_reference::kDegreeCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<std::string>> table(2);
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      table[0].push_back(GeneralText(c.x[i]));
      table[1].push_back(GeneralText(c.y[i]));
    }
    Table(table);
    Pick({0}, {1});
    ui_.ExpectInput(std::string(kFitDegreeCaption), std::string(kFitDegreePrompt), "", "");
    wb_.Run("HGFX4");
    const Lines lines = Report();
    ASSERT_GT(lines.size(), c.x.size() + 3);
    EXPECT_EQ(lines[c.x.size() + 3], std::string(kDegreeLine) + std::to_string(c.degree));
    EXPECT_LT(c.degree, static_cast<int>(c.x.size()) - 1);
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CurveFittingTest, PolynomialTextSignsAndPowers) {
  struct Case {
    std::vector<long double> b;
    PowerStyle style;
    double shift;
    std::string text;
  };
  const Case cases[] = {
      {{0, 2.5, -1}, PowerStyle::Caret, 0, "Y=2.5*X^1 - 1*X^2"},
      {{0, -2.5}, PowerStyle::Caret, 0, "Y= - 2.5*X^1"},
      {{1.25, 0, 3}, PowerStyle::Plain, 0, "Y=1.25 - 0*X1 + 3*X2"},
      {{-1, 2}, PowerStyle::Shifted, 0, "Y=-1 + 2*X^1"},
      {{3, 0.5}, PowerStyle::Shifted, -1.5, "Y=3 + 0.5*(X--1.5)^1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PolynomialText(c.b.data(), static_cast<int>(c.b.size()) - 1, c.style, c.shift, wb_), c.text);
  }
}

TEST_F(CurveFittingTest, LeastAbsoluteDeviationLineIgnoresTheOutlier) {
  struct Case {
    std::vector<std::vector<std::string>> table;
    std::string curve;
  };
  // The optimum: the line through the four points that are not outliers.
  const Case cases[] = {
      {{{"1", "2", "3", "4", "5"}, {"3", "5", "40", "9", "11"}}, "       Y = 2 * X  +  1"},
      {{{"1", "2", "3", "4", "5"}, {"1", "3", "5", "-20", "9"}}, "       Y = 2 * X  +  -1"},
      // One row: the horizontal line through the point.
      {{{"2"}, {"7"}}, "       Y = 0 * X  +  7"},
      // Three points where a bracket search for the slope stops at a mean
      // deviation of 1364.6: the optimum (322.06) through the second and third.
      {{{"-1.5261049084795155", "-1.5622149607842444", "-0.2698845204133896"},
        {"11.312532171234077", "1005.5259039160643", "2.0948307958009886"}},
       "       Y = -776.4509 * X  +  -207.4572"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve);
    Table(c.table);
    Pick({0}, {1});
    wb_.Run("HGFX7");
    const Lines lines = Report();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "               绝对值偏差最小回归");
    EXPECT_EQ(lines[lines.size() - 2], std::string(kCurveLine));
    EXPECT_EQ(lines.back(), c.curve);
  }
}

// Heavy-tailed data (Cauchy x and y, t(1.5) noise, whole numbers with ties,
// x near 1e-8) of 3 to 400 points and the three points of the bracket-search
// failure: the line the command reports is as good as the optimum of the
// linear programme scipy solved for the same points.
TEST_F(CurveFittingTest, LeastAbsoluteDeviationLineOfTheHardInputTable) {
  wb_.DecimalPlaces = 15;
  for (const hard_regression_reference::LadCase& c : hard_regression_reference::kLadCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<std::string>> table(2);
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      table[0].push_back(GeneralText(c.x[i]));
      table[1].push_back(GeneralText(c.y[i]));
    }
    Table(table);
    Pick({0}, {1});
    wb_.Run("HGFX7");
    const std::string curve = Report().back();
    const std::string head = "       Y = ", middle = " * X  +  ";
    ASSERT_EQ(curve.rfind(head, 0), 0u) << curve;
    const std::size_t cut = curve.find(middle);
    ASSERT_NE(cut, std::string::npos) << curve;
    const long double b = StrToFloat(curve.substr(head.size(), cut - head.size()));
    const long double a = StrToFloat(curve.substr(cut + middle.size()));
    // The reported line's mean deviation from the points the grid holds.
    const int n = static_cast<int>(c.x.size());
    long double own = 0, size = 0;
    for (int i = 0; i < n; ++i) {
      const long double x = StrToFloat(table[0][i]), y = StrToFloat(table[1][i]);
      own += std::fabs(y - (a + b * x));
      size += std::fabs(y) + std::fabs(b * x);
    }
    own /= n;
    size /= n;
    // The grid's and the report's 15 digits move the deviation by about
    // 1e-15 of the data's size.
    EXPECT_LE(own, c.mean_deviation + 1e-12L * size) << curve;
    EXPECT_GE(own, c.mean_deviation - 1e-12L * size) << curve;
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CurveFittingTest, BestDegreeWindow) {
  // A noisy quadratic: degree 2 fits best by either criterion.
  Table({{"0", "1", "2", "3", "4", "5", "6"}, {"1.1", "1.9", "5.2", "9.8", "17.1", "26", "36.9"}});
  Pick({0}, {1});
  wb_.Run("HGFX13");
  const ResultReport& r = wb_.CurrentResultReport();
  EXPECT_EQ(wb_.ResultReportsShown(), 1);
  EXPECT_EQ(r.Cell(1, 1), "最小二乘多项式次数");
  EXPECT_EQ(r.Cell(1, 2), "最优多项式次数:");
  EXPECT_EQ(r.Cell(1, 3), "平方次数:");
  // The corrected Schwarz criterion (numpy's fits): 26.47 for degree 1,
  // -8.58 for degree 2, 25.04 for degree 3; higher degrees leave too few points.
  EXPECT_EQ(r.Cell(2, 2), "2");
  EXPECT_EQ(r.Cell(2, 3), "2");
  EXPECT_FALSE(r.WroteOutside());

  // A text anywhere in the block ends the command before the picker.
  doc_.SetCell(2, 3, "abc");
  ui_.ExpectError(InvalidFloatMessage("abc"));
  EXPECT_FALSE(wb_.Run("HGFX13"));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CurveFittingTest, BestDegreeWindowOverManyPoints) {
  // 30 points of a noisy cubic, where both criteria read one factorisation
  // prepared up to degree 20. numpy's fits (Polynomial.fit): the corrected
  // Schwarz criterion is -53.66 at degree 3 against -48.85 at degree 4, the
  // residual mean square 0.1094 at degree 3 against 0.1124 at degree 4.
  std::vector<std::string> x, y;
  const char* values[] = {"2.5",   "3.42",   "3.46",   "1.64",   "0.28",   "-1.6",  "-4.98",  "-7.54",
                          "-10.26", "-14.12", "-16.8",  "-20.38", "-22.54", "-24.26", "-26.52", "-27",
                          "-26.68", "-26.54", "-24.26", "-20.82", "-17.2",  "-11.08", "-4.54",  "4.74",
                          "15.78",  "27.6",   "42.52",  "59.56",  "77.74",  "99.38"};
  for (int i = 0; i < 30; ++i) {
    x.push_back(std::to_string(i));
    y.push_back(values[i]);
  }
  Table({x, y});
  Pick({0}, {1});
  wb_.Run("HGFX13");
  const ResultReport& r = wb_.CurrentResultReport();
  EXPECT_EQ(r.Cell(2, 2), "3");
  EXPECT_EQ(r.Cell(2, 3), "3");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CurveFittingTest, ThroughPointAnswers) {
  // y = 1.5 x on x = 0..4.
  Table({{"0", "1", "2", "3", "4"}, {"0", "1.5", "3", "4.5", "6"}});
  struct Case {
    std::string degree;
    std::optional<std::string> point;
    std::string text;
  };
  const Case cases[] = {
      {"1", "2,3", "Y=3 + 1.5*(X-2)^1"},
      {"1", "3", "Y=3 + 0.5*X^1"},       // no comma: the point (0, 3)
      {"1", "2,", "Y=1.5*(X-2)^1"},      // (2, 0)
      {"1", "", "Y=1.5*X^1"},            // (0, 0)
      {"1", std::nullopt, "Y=1.5*X^1"},  // cancelled: the empty default
      {"1", " 2 , 3 ", "Y=3 + 1.5*(X-2)^1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.value_or("(cancel)"));
    ui_.ExpectInput(std::string(kThroughDegreeCaption), std::string(kThroughDegreePrompt), "1", c.degree);
    ui_.ExpectInput(std::string(kThroughPointCaption), std::string(kThroughPointPrompt), "", c.point);
    wb_.Run("HGFX15");
    EXPECT_EQ(Report(), (Lines{std::string(kCurveLine), c.text}));
  }

  // Four points apart from X0 = 0 do not determine a degree of 5: a message.
  const int before = wb_.TextReportsShown();
  ui_.ExpectInput(std::string(kThroughDegreeCaption), std::string(kThroughDegreePrompt), "1", "5");
  ui_.ExpectInput(std::string(kThroughPointCaption), std::string(kThroughPointPrompt), "", "");
  ui_.ExpectMessage(std::string(kUnsupportedDegreeMessage), std::string(kAppTitle));
  wb_.Run("HGFX15");
  EXPECT_EQ(wb_.TextReportsShown(), before);
  EXPECT_EQ(wb_.Status().Text(3), kComputedText);

  // Degree 12 fits degree 8: eight terms.
  Table({{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
         {"0", "1.5", "3", "4.5", "6", "7.5", "9", "10.5", "12", "13.5"}});
  ui_.ExpectInput(std::string(kThroughDegreeCaption), std::string(kThroughDegreePrompt), "1", "12");
  ui_.ExpectInput(std::string(kThroughPointCaption), std::string(kThroughPointPrompt), "", "");
  wb_.Run("HGFX15");
  EXPECT_NE(Report().back().find("*X^8"), std::string::npos);
  EXPECT_EQ(Report().back().find("*X^9"), std::string::npos);

  // An empty degree ends the command silently, status untouched.
  const int shown = wb_.TextReportsShown();
  wb_.Status().Set(3, "");
  ui_.ExpectInput(std::string(kThroughDegreeCaption), std::string(kThroughDegreePrompt), "1", "");
  wb_.Run("HGFX15");
  EXPECT_EQ(wb_.TextReportsShown(), shown);
  EXPECT_EQ(wb_.Status().Text(3), "");
  EXPECT_TRUE(ui_.Verify());
}

}  // namespace
}  // namespace numora
