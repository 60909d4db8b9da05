#include "analysis/forecast_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "analysis/fit_report.h"
#include "analysis/pad_text.h"
#include "core/column_picker.h"
#include "core/parameter_dialog_windows.h"
#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "analysis/regression_messages.h"
#include "tests/analysis/numeric/hard_regression_reference.h"
#include "tests/analysis/numeric/multiple_regression_reference.h"
#include "tests/support/field_picker_test_fixture.h"

namespace numora {
namespace {

using Lines = std::vector<std::string>;
using Columns = std::vector<std::vector<std::string>>;

class ForecastTest : public FieldPickerCommandTest {
 protected:
  ForecastTest() { BindCommands(ForecastCommands()); }

  // Columns of cell texts from grid column 2, row 3 on (not the corner, so
  // block and grid coordinates differ); the block selected.
  void Table(const Columns& columns) {
    const int rows = static_cast<int>(columns[0].size()), cols = static_cast<int>(columns.size());
    doc_.Resize(cols + 3, rows + 4);
    PutColumnsSelected(2, 3, columns);
  }

  void Input(std::string_view caption, std::string_view prompt, std::string_view default_text,
             std::optional<std::string> answer) {
    ui_.ExpectInput(std::string(caption), std::string(prompt), std::string(default_text), std::move(answer));
  }
  void Message(std::string_view text) { ui_.ExpectMessage(std::string(text), std::string(kAppTitle)); }

  Lines Report() { return wb_.CurrentTextReport().Lines(); }
  const ResultReport& Result() { return wb_.CurrentResultReport(); }
  // Cells (from, row) .. (to, row) of the result report.
  std::vector<std::string> Row(int row, int from, int to) {
    std::vector<std::string> cells;
    for (int c = from; c <= to; ++c) cells.push_back(Result().Cell(c, row));
    return cells;
  }
  int ReportsShown() { return wb_.TextReportsShown() + wb_.ResultReportsShown(); }
};

TEST_F(ForecastTest, SingleCellIsNoSelection) {
  Table({{"1"}});
  for (const char* item : {"YUZE1", "YUZE2", "YUZE3", "YUZE4", "YUZE6", "YUZE7", "YUZE8"}) {
    Message(kNoSelectionMessage);
    wb_.Run(item);
  }
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(ReportsShown(), 0);
  EXPECT_EQ(wb_.Status().Text(1), "");
}

// ---- exponential smoothing ---------------------------------------------------

TEST_F(ForecastTest, SmoothingReportsSeriesAndForecasts) {
  // Only the first selected column is read: the second may hold anything.
  Table({{"1", "2", "3"}, {"abc", "", "x"}});
  Input(kAlphaCaption, kAlphaPrompt, "", "0.5");
  Input(kSmoothingPeriodsCaption, kSmoothingPeriodsPrompt, "1", "1");
  ASSERT_TRUE(wb_.Run("YUZE1"));
  ASSERT_EQ(wb_.ResultReportsShown(), 1);
  EXPECT_EQ(Result().DeclaredRowCount(), 3 + 5);
  EXPECT_EQ(Result().DeclaredColCount(), 7);
  EXPECT_FALSE(Result().WroteOutside());
  EXPECT_EQ(Row(1, 1, 2), (Lines{"指数平滑预测", Workbench::DateText()}));
  EXPECT_EQ(Row(2, 1, 6),
            (Lines{"序数Xt", "原始数据Yt", "1次指数平滑", "2次指数平滑", "3次指数平滑", "指数平滑预测"}));
  EXPECT_EQ(Row(3, 1, 6), (Lines{"1", "1", "1", "1", "1", "1"}));
  EXPECT_EQ(Row(4, 1, 6), (Lines{"2", "2", "1.5", "1.25", "1.125", "2.5"}));
  EXPECT_EQ(Row(5, 1, 6), (Lines{"3", "3", "2.25", "1.75", "1.4375", "4"}));
  EXPECT_EQ(Row(6, 1, 6), (Lines{"预测值：", "", "2.25", "3.25", "4", ""}));
  EXPECT_EQ(wb_.Status().Text(1), "指数平滑预测");
  EXPECT_EQ(wb_.Status().Text(3), kComputedText);
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ForecastTest, SmoothingAnswers) {
  struct Case {
    std::optional<std::string> alpha, periods;  // nullopt: the box cancelled
    Lines forecasts;                            // S1[n], F2, F3
  };
  const Case cases[] = {
      {"1.5", "2", {"3", "3", "3"}},                 // alpha 1: no trend
      {"-0.5", "1", {"1", "1", "1"}},                // alpha 0: the first value
      {"0.5", "0", {"2.25", "3.25", "4"}},           // periods below 1: 1
      {"0.5", std::nullopt, {"2.25", "3.25", "4"}},  // cancelled: the default 1
      {"0.5", "9", {"2.25", "4.25", "6.6875"}},      // more periods than data: n
  };
  Table({{"1", "2", "3"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha.value_or("-") + " " + c.periods.value_or("-"));
    Input(kAlphaCaption, kAlphaPrompt, "", c.alpha);
    Input(kSmoothingPeriodsCaption, kSmoothingPeriodsPrompt, "1", c.periods);
    ASSERT_TRUE(wb_.Run("YUZE1"));
    EXPECT_EQ(Row(6, 3, 5), c.forecasts);
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ForecastTest, SmoothingEmptyAnswersAndBadText) {
  Table({{"1", "2", "3"}});
  // An empty or cancelled constant: the message, nothing else.
  for (std::optional<std::string> alpha : {std::optional<std::string>(""), std::optional<std::string>()}) {
    Input(kAlphaCaption, kAlphaPrompt, "", alpha);
    Message(kAlphaEmptyMessage);
    wb_.Run("YUZE1");
  }
  // An empty period count ends silently, before the status.
  Input(kAlphaCaption, kAlphaPrompt, "", "0.3");
  Input(kSmoothingPeriodsCaption, kSmoothingPeriodsPrompt, "1", "");
  wb_.Run("YUZE1");
  EXPECT_EQ(wb_.Status().Text(3), "");
  // Texts that are not numbers end with the conversion error.
  Input(kAlphaCaption, kAlphaPrompt, "", "half");
  ui_.ExpectError(InvalidFloatMessage("half"));
  EXPECT_FALSE(wb_.Run("YUZE1"));
  Input(kAlphaCaption, kAlphaPrompt, "", "0.3");
  Input(kSmoothingPeriodsCaption, kSmoothingPeriodsPrompt, "1", "1.5");
  ui_.ExpectError(InvalidIntegerMessage("1.5"));
  EXPECT_FALSE(wb_.Run("YUZE1"));
  EXPECT_EQ(ReportsShown(), 0);
  EXPECT_EQ(wb_.Status().Text(3), "");
  EXPECT_TRUE(ui_.Verify());
}

// ---- moving average -----------------------------------------------------------

TEST_F(ForecastTest, MovingAverageCarriesForward) {
  Table({{"1", "2", "3"}, {"7", "8", "9"}});
  Input(kMovingPeriodsCaption, kMovingPeriodsPrompt, "3", "2");
  ASSERT_TRUE(wb_.Run("YUZE2"));
  EXPECT_EQ(Result().DeclaredRowCount(), 3 + 2 + 4);
  EXPECT_EQ(Result().DeclaredColCount(), 6);
  EXPECT_FALSE(Result().WroteOutside());
  EXPECT_EQ(Row(1, 1, 2), (Lines{"移动平均预测", Workbench::DateText()}));
  EXPECT_EQ(Row(2, 1, 3), (Lines{"", "序号", "数据"}));
  EXPECT_EQ(Row(3, 2, 3), (Lines{"1", "1"}));
  EXPECT_EQ(Row(5, 2, 3), (Lines{"3", "3"}));
  EXPECT_EQ(Row(6, 2, 3), (Lines{"预测值4", "2"}));
  EXPECT_EQ(Row(7, 2, 3), (Lines{"预测值5", "2.3333"}));
  EXPECT_EQ(wb_.Status().Text(1), "移动平均预测");

  // At most 1000 forecasts.
  Input(kMovingPeriodsCaption, kMovingPeriodsPrompt, "3", "5000");
  ASSERT_TRUE(wb_.Run("YUZE2"));
  EXPECT_EQ(Result().DeclaredRowCount(), 3 + 1000 + 4);
  EXPECT_EQ(Result().Cell(2, 3 + 1000 + 2), "预测值1003");
  EXPECT_FALSE(Result().WroteOutside());
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ForecastTest, MovingAverageKeepsEveryDigitAndScale) {
  // Nine-digit values differing in the last digits, and values near 1e-50
  // and 1e50: the data and forecasts as they are, not rounded to 24 bits.
  struct Case {
    Lines series;
    Lines shown;  // the series, then two forecasts
  };
  const Case cases[] = {
      {{"123456789", "123456790", "123456791", "123456795"},
       {"123456789", "123456790", "123456791", "123456795", "123456791.25", "123456791.8125"}},
      {{"1E-50", "2E-50", "3E-50"}, {"1E-50", "2E-50", "3E-50", "2E-50", "2.3333E-50"}},
      {{"1E50", "2E50", "3E50"}, {"1E50", "2E50", "3E50", "2E50", "2.3333E50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.series[0]);
    doc_.Clear();
    Table({c.series});
    Input(kMovingPeriodsCaption, kMovingPeriodsPrompt, "3", "2");
    ASSERT_TRUE(wb_.Run("YUZE2"));
    for (std::size_t r = 0; r < c.shown.size(); ++r)
      EXPECT_EQ(Result().Cell(3, static_cast<int>(r) + 3), c.shown[r]) << r;
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ForecastTest, MovingAverageFailures) {
  Table({{"1", "2", "3"}, {"7", "8", "9"}});
  Input(kMovingPeriodsCaption, kMovingPeriodsPrompt, "3", "");
  wb_.Run("YUZE2");
  EXPECT_EQ(wb_.Status().Text(3), "");
  // The status is set before the count is converted.
  Input(kMovingPeriodsCaption, kMovingPeriodsPrompt, "3", "2.5");
  ui_.ExpectError(InvalidIntegerMessage("2.5"));
  EXPECT_FALSE(wb_.Run("YUZE2"));
  EXPECT_EQ(wb_.Status().Text(3), kComputingText);
  // Every cell of the block is read: a bad one anywhere ends before the box.
  doc_.SetCell(3, 4, "abc");
  ui_.ExpectError(InvalidFloatMessage("abc"));
  EXPECT_FALSE(wb_.Run("YUZE2"));
  EXPECT_EQ(ReportsShown(), 0);
  EXPECT_TRUE(ui_.Verify());
}

// ---- regression forecast ------------------------------------------------------

TEST_F(ForecastTest, RegressionListsColumnsFitsAndEquation) {
  // y = 1 + 2 x1 + 3 x2 exactly.
  Table({{"1", "0", "1", "2"}, {"0", "1", "1", "1"}, {"3", "4", "6", "8"}});
  ASSERT_TRUE(wb_.Run("YUZE3"));
  const Lines lines = Report();
  ASSERT_EQ(lines.size(), 3u + 4 + 3 + 5);
  const std::string b15(15, ' '), b20(20, ' '), b17(17, ' ');
  EXPECT_EQ(lines[0], "               多元回归预测");
  EXPECT_EQ(lines[1], "原始数据：               ");
  // Widths count the GBK bytes: a Chinese character is two.
  EXPECT_EQ(lines[2], std::string(22, ' ') + "数据X1" + b15 + "数据X2" + b15 + "数据Y3" + b15 + "预测数据" +
                          std::string(13, ' '));
  EXPECT_EQ(lines[3], "数据1" + b17 + "1" + b20 + "0" + b20 + "3" + b20 + "3" + b20);
  EXPECT_EQ(lines[6], "数据4" + b17 + "2" + b20 + "1" + b20 + "8" + b20 + "8" + b20);
  EXPECT_EQ(lines[7], std::string(25, ' '));
  EXPECT_EQ(lines[8], "预测曲线：                         ");
  EXPECT_EQ(lines[9], "Y=1 + 2*X1 + 3*X2");
  EXPECT_EQ(lines[11], "   离差平方和=14.75");
  EXPECT_EQ(lines[12], "   复相关系数=1");
  EXPECT_EQ(lines[14].substr(0, 10), "   方差=");
  EXPECT_EQ(wb_.Status().Text(1), "回归预测");
  EXPECT_EQ(wb_.Status().Text(3), kComputedText);
}

TEST_F(ForecastTest, RegressionOnSmallAndOffsetData) {
  struct Case {
    const char* name;
    Columns table;
    std::string equation;
  };
  Columns tiny(2), offset(2);
  for (int k = 1; k <= 10; ++k) {
    // y = 1 + 5e7 x on x = 1e-8..1e-7.
    tiny[0].push_back(std::to_string(k) + "E-8");
    tiny[1].push_back(GeneralText(1 + 0.5L * k));
    // y = 2 + 0.5 (x - 1e9) on x around 1e9.
    offset[0].push_back(std::to_string(1000000000 + k));
    offset[1].push_back(GeneralText(2 + 0.5L * k));
  }
  const Case cases[] = {
      {"x near 1e-8", tiny, "Y=1 + 50000000*X1"},
      {"x around 1e9", offset, "Y=-499999998 + 0.5*X1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table(c.table);
    ASSERT_TRUE(wb_.Run("YUZE3"));
    const Lines lines = Report();
    ASSERT_EQ(lines.size(), 3u + 10 + 3 + 5);
    EXPECT_EQ(lines[15], c.equation);
    EXPECT_EQ(lines[16], "   剩余平方和=0");
    EXPECT_EQ(lines[18], "   复相关系数=1");
    // The fitted values are the data's own.
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(lines[3 + i].substr(lines[3 + i].size() - 21), PadText(c.table[1][i], 21)) << i;
  }
}

// Every multiple-regression case of the hard-input table (x near 1e-8 and
// 1e8, y near 1e300, x near 1e150, mixed scales, noisy lines of 3 to 1,000
// points), typed into the grid: the residual and total sums of squares of
// the exact least squares, and no INF or NAN anywhere in the report.
TEST_F(ForecastTest, RegressionOfTheHardInputTable) {
  wb_.DecimalPlaces = 15;
  for (const hard_regression_reference::RegressionCase& c : hard_regression_reference::kRegressionCases) {
    SCOPED_TRACE(c.name);
    const std::size_t n = c.y.size(), m = static_cast<std::size_t>(c.m);
    Columns table(m + 1);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < m; ++j) table[j].push_back(GeneralText(c.x[i * m + j]));
      table[m].push_back(GeneralText(c.y[i]));
    }
    Table(table);
    ASSERT_TRUE(wb_.Run("YUZE3"));
    const Lines lines = Report();
    ASSERT_EQ(lines.size(), 3 + n + 3 + 5);
    const std::string sse_head = "   剩余平方和=", total_head = "   离差平方和=";
    ASSERT_EQ(lines[n + 6].rfind(sse_head, 0), 0u);
    ASSERT_EQ(lines[n + 7].rfind(total_head, 0), 0u);
    const long double sse = StrToFloat(lines[n + 6].substr(sse_head.size()));
    const long double total = StrToFloat(lines[n + 7].substr(total_head.size()));
    // The grid's 15 digits move the data by up to 5e-15 of their size.
    EXPECT_LE(std::fabs(sse - c.sse), 1e-6L * (c.sst + c.sse)) << lines[n + 6];
    EXPECT_LE(std::fabs(total - (c.ssr + c.sse)), 1e-6L * (c.sst + c.sse)) << lines[n + 7];
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find("INF"), std::string::npos) << line;
      EXPECT_EQ(line.find("NAN"), std::string::npos) << line;
    }
  }
}

// The signed coefficients of "Y=b0 + b1*X1 - b2*X2 ..." in order, b0 first
// (0 when the equation leaves it out).
std::vector<long double> EquationCoefficients(const std::string& e) {
  std::vector<long double> b;
  EXPECT_EQ(e.rfind("Y=", 0), 0u) << e;
  const std::regex term(R"(( [+-] )?([0-9.E+-]+)(\*X([0-9]+))?)");
  std::string rest = e.substr(2);
  std::smatch m;
  while (std::regex_search(rest, m, term) && m.position(0) == 0 && m.length(0) > 0) {
    long double v = StrToFloat(m[2].str());
    if (m[1].matched && m[1].str() == " - ") v = -v;
    if (b.empty() && m[4].matched) b.push_back(0);  // no intercept written
    b.push_back(v);
    rest = m.suffix().str();
  }
  EXPECT_TRUE(rest.empty()) << "unparsed: " << rest;
  return b;
}

// Constant, repeated, aliased, polynomial and nearly collinear columns,
// spreads of 1e-8 of the mean, offsets and mixed scales, typed into the grid:
// the equation and every statistic to 12 significant digits of the exact
// least squares; where variables are combinations of the others, the message
// naming them and no report.
TEST_F(ForecastTest, RegressionOfTheHardDesignTable) {
  wb_.DecimalPlaces = 15;
  for (const multiple_regression_reference::Case& c : multiple_regression_reference::kCases) {
    SCOPED_TRACE(c.name);
    const std::size_t n = c.y.size(), m = static_cast<std::size_t>(c.m);
    Columns table(m + 1);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < m; ++j) table[j].push_back(c.x[i * m + j]);
      table[m].push_back(c.y[i]);
    }
    Table(table);
    const int shown = ReportsShown();
    if (!c.dependent.empty()) {
      std::vector<std::string> names;
      for (const int j : c.dependent) names.push_back("X" + std::to_string(j));
      Message(DependentVariablesMessage(names));
      ASSERT_TRUE(wb_.Run("YUZE3"));
      EXPECT_TRUE(ui_.Verify());
      EXPECT_EQ(ReportsShown(), shown);
      EXPECT_EQ(wb_.Status().Text(3), kComputedText);
      continue;
    }
    ASSERT_TRUE(wb_.Run("YUZE3"));
    const Lines lines = Report();
    ASSERT_EQ(lines.size(), 3 + n + 3 + 5);
    const std::vector<long double> b = EquationCoefficients(lines[n + 5]);
    ASSERT_EQ(b.size(), m + 1) << lines[n + 5];
    long double largest = 0;
    for (const long double v : c.coef) largest = std::max(largest, std::fabs(v));
    // 15 decimals are 12 significant digits down to 1e-3.
    for (std::size_t j = 0; j <= m; ++j)
      EXPECT_LE(std::fabs(b[j] - c.coef[j]), 1e-12L * std::fabs(c.coef[j]) + 1e-18L * largest + 5e-16L)
          << "b" << j << " in " << lines[n + 5];
    const auto value = [&](std::size_t k) {
      return StrToFloat(lines[k].substr(lines[k].find('=') + 1));
    };
    EXPECT_LE(std::fabs(value(n + 6) - c.sse), 1e-12L * c.sse + 1e-28L * c.sst + 5e-16L) << lines[n + 6];
    EXPECT_LE(std::fabs(value(n + 7) - (c.ssr + c.sse)), 1e-12L * c.sst + 5e-16L) << lines[n + 7];
    EXPECT_LE(std::fabs(value(n + 8) - c.multiple_r), 1e-12L) << lines[n + 8];
    EXPECT_LE(std::fabs(value(n + 9) - c.multiple_r), 1e-12L) << lines[n + 9];
  }
}

// As in the computation window, fewer rows than coefficients are refused
// before anything is computed.
TEST_F(ForecastTest, RegressionRefusesFewerRowsThanCoefficients) {
  for (const Columns& table : {Columns{{"1"}, {"2"}, {"3"}}, Columns{{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}}}) {
    Table(table);
    Message(kTooFewObservationsMessage);
    ASSERT_TRUE(wb_.Run("YUZE3"));
  }
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(ReportsShown(), 0);
  EXPECT_EQ(wb_.Status().Text(3), "");
  // Three rows fit three coefficients.
  Table({{"1", "2", "0"}, {"0", "1", "1"}, {"3", "8", "4"}});
  ASSERT_TRUE(wb_.Run("YUZE3"));
  EXPECT_EQ(Report()[8], "Y=1 + 2*X1 + 3*X2");
}

TEST_F(ForecastTest, RegressionOnOneColumnFitsTheMean) {
  Table({{"2", "4", "9"}});
  ASSERT_TRUE(wb_.Run("YUZE3"));
  const Lines lines = Report();
  ASSERT_EQ(lines.size(), 3u + 3 + 3 + 5);
  EXPECT_EQ(lines[2],
            std::string(22, ' ') + "数据Y1" + std::string(15, ' ') + "预测数据" + std::string(13, ' '));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[3 + i].substr(lines[3 + i].size() - 21), PadText("5", 21));
  EXPECT_EQ(lines[8], "Y=5");
  EXPECT_EQ(lines[10], "   离差平方和=26");
}

TEST_F(ForecastTest, RegressionStatusStaysOnBadCell) {
  Table({{"1", "2"}, {"3", "x"}});
  ui_.ExpectError(InvalidFloatMessage("x"));
  EXPECT_FALSE(wb_.Run("YUZE3"));
  EXPECT_EQ(wb_.Status().Text(3), kComputingText);
  EXPECT_EQ(ReportsShown(), 0);
}

// ---- least-squares forecast ---------------------------------------------------

const Columns kSquares = {{"1", "2", "3", "4"}, {"1", "4", "9", "16"}};

TEST_F(ForecastTest, LeastSquaresListsPointsWithFits) {
  Table(kSquares);
  Pick({0}, {1});
  Input(kForecastDegreeCaption, kForecastDegreePrompt, "", "2");
  ASSERT_TRUE(wb_.Run("YUZE4"));
  const Lines expected_head = {
      "               最小二乘预测", "原始数据：               ", "        X            Y           预测值",
      "数据1   1    1    1",         "数据2   2    4    4",       "数据3   3    9    9",
      "数据4   4    16    16",       std::string(25, ' '),        "预测曲线：                         ",
  };
  const Lines lines = Report();
  ASSERT_EQ(lines.size(), expected_head.size() + 1 + 5);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 9), expected_head);
  EXPECT_EQ(lines[9], "Y= - 0*X^1 + 1*X^2");
  EXPECT_EQ(lines[10], "   剩余平方和=0");
  EXPECT_EQ(wb_.Status().Text(1), "最小二乘预测");
}

TEST_F(ForecastTest, LeastSquaresDegreeAnswers) {
  struct Case {
    std::optional<std::string> answer;
    std::string equation_start;  // the equation shows the degree used
  };
  const Case cases[] = {
      {"1", "Y=-5 + 5*X^1"},
      {"-2", "Y=-5 + 5*X^1"},          // below 1: 1
      {"", "Y=-5 + 5*X^1"},            // the best degree of a line
      {std::nullopt, "Y=-5 + 5*X^1"},  // cancelled: the empty default
  };
  // A straight line: the best degree is 1, so an empty answer matches "1".
  Table({{"1", "2", "3", "4"}, {"0", "5", "10", "15"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(cancel)"));
    Pick({0}, {1});
    Input(kForecastDegreeCaption, kForecastDegreePrompt, "", c.answer);
    ASSERT_TRUE(wb_.Run("YUZE4"));
    EXPECT_EQ(Report()[9], c.equation_start);
  }
  // More than the points determine: a message and no report.
  const int shown = ReportsShown();
  Pick({0}, {1});
  Input(kForecastDegreeCaption, kForecastDegreePrompt, "", "4");
  ui_.ExpectMessage(std::string(kUnsupportedDegreeMessage), std::string(kAppTitle));
  EXPECT_TRUE(wb_.Run("YUZE4"));
  EXPECT_EQ(ReportsShown(), shown);
  EXPECT_EQ(wb_.Status().Text(3), kComputedText);  // the refusal ends the computing state
  // Above 20: 20 terms, on points enough for them.
  Columns line(2);
  for (int i = 1; i <= 25; ++i) {
    line[0].push_back(std::to_string(i));
    line[1].push_back(std::to_string(5 * i - 5));
  }
  Table(line);
  Pick({0}, {1});
  Input(kForecastDegreeCaption, kForecastDegreePrompt, "", "30");
  ASSERT_TRUE(wb_.Run("YUZE4"));
  ASSERT_GE(Report().size(), 31u);
  EXPECT_NE(Report()[30].find("*X^20"), std::string::npos);
  EXPECT_EQ(Report()[30].find("*X^21"), std::string::npos);
  // The automatic degree of a parabola is 2.
  Table(kSquares);
  Pick({0}, {1});
  Input(kForecastDegreeCaption, kForecastDegreePrompt, "", "");
  ASSERT_TRUE(wb_.Run("YUZE4"));
  EXPECT_EQ(Report()[9], "Y= - 0*X^1 + 1*X^2");
  // A degree that is not a whole number ends after the status was set.
  Pick({0}, {1});
  Input(kForecastDegreeCaption, kForecastDegreePrompt, "", "two");
  ui_.ExpectError(InvalidIntegerMessage("two"));
  EXPECT_FALSE(wb_.Run("YUZE4"));
  EXPECT_EQ(wb_.Status().Text(3), kComputingText);
  EXPECT_TRUE(ui_.Verify());
}

// ---- transformed trends -------------------------------------------------------

TEST_F(ForecastTest, TransformedTrendsFitTheirCurves) {
  const std::string e1 = GeneralText(std::exp(1.0L)), e2 = GeneralText(std::exp(2.0L));
  struct Case {
    const char* item;
    Columns table;
    std::string title, equation, first_point;
  };
  const Case cases[] = {
      {"YUZE6",
       {{"1", "2", "4", "8"}, {"2", "16", "128", "1024"}},
       "               乘幂预测法",
       "Y=2*X^(3)",
       "数据1   1    2"},
      // A negative x is fine for the exponential trend.
      {"YUZE7",
       {{"-2", "0", "2"}, {GeneralText(3 / std::exp(1.0L)), "3", GeneralText(3 * std::exp(1.0L))}},
       "               指数预测法",
       "Y=3*e^(0.5*X)",
       "数据1   -2    1.1036"},
      // A negative y is fine for the logarithmic trend; the slope keeps its sign after " + ".
      {"YUZE8",
       {{"1", e1, e2}, {"1", "-1", "-3"}},
       "               对数预测法",
       "Y=1 + -2*Ln(X)",
       "数据1   1    1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Table(c.table);
    Pick({0}, {1});
    ASSERT_TRUE(wb_.Run(c.item));
    const Lines lines = Report();
    const std::size_t n = c.table[0].size();
    ASSERT_EQ(lines.size(), 2 + n + 3 + 5);
    EXPECT_EQ(lines[0], c.title);
    EXPECT_EQ(lines[1], "原始数据：               ");
    EXPECT_EQ(lines[2], c.first_point);
    EXPECT_EQ(lines[2 + n], std::string(25, ' '));
    EXPECT_EQ(lines[3 + n], "预测曲线：                         ");
    EXPECT_EQ(lines[4 + n], c.equation);
    EXPECT_EQ(lines[7 + n], "   复相关系数=1");
    EXPECT_EQ(wb_.Status().Text(3), kComputedText);
  }
}

TEST_F(ForecastTest, TransformedTrendsRefuseNonPositiveData) {
  struct Case {
    const char* item;
    Columns table;
  };
  const Case cases[] = {
      {"YUZE6", {{"1", "0"}, {"2", "3"}}}, {"YUZE6", {{"1", "2"}, {"2", "-3"}}},
      {"YUZE7", {{"1", "2"}, {"0", "3"}}}, {"YUZE8", {{"1", "-2"}, {"2", "3"}}},
      {"YUZE8", {{"", "2"}, {"2", "3"}}},  // an empty cell is 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Table(c.table);
    Pick({0}, {1});
    Message(kNonPositiveDataMessage);
    wb_.Run(c.item);
    EXPECT_EQ(wb_.Status().Text(3), kComputingText);
  }
  EXPECT_EQ(ReportsShown(), 0);
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ForecastTest, PickerChecksAndCancel) {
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
  for (const char* item : {"YUZE4", "YUZE6", "YUZE7", "YUZE8"}) {
    SCOPED_TRACE(item);
    for (const Case& c : cases) {
      Pick(c.x, c.y);
      Message(c.message);
      wb_.Run(item);
    }
    Pick({0}, {1}, true);
    wb_.Run(item);
  }
  EXPECT_EQ(ReportsShown(), 0);
  EXPECT_EQ(wb_.Status().Text(3), "");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ForecastTest, PickedColumnsAreTheOnesRead) {
  // Y picked left of X, and a third column that must not be read.
  Table({{"3", "5", "7"}, {"1", "2", "3"}, {"bad", "", ""}});
  Pick({1}, {0});
  ASSERT_TRUE(wb_.Run("YUZE8"));
  EXPECT_EQ(Report()[2], "数据1   1    3");
}

// ---- fixed-width columns ------------------------------------------------------

TEST(PadText, TrimsThenCutsOrPadsToTheWidth) {
  struct Case {
    std::string text;
    int width;
    std::string padded;
  };
  const Case cases[] = {
      {"1.5", 6, "1.5   "},        {"  -2 ", 4, "-2  "},     {"数据X1", 8, "数据X1  "},  // 6 bytes in GBK
      {"123456789", 4, "1234"},    {"预测数据", 5, "预测 "},  // the third character would be split
      {"预测数据", 8, "预测数据"}, {"", 3, "   "},           {"abc", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PadText(c.text, c.width), c.padded) << c.text << " " << c.width;
}

}  // namespace
}  // namespace numora
