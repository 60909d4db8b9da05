// Reference values: numeric/variance_reference.py (numpy and scipy), shown
// with the 4 decimals of reports, and numeric/variance_exact_reference.py
// (rational arithmetic).
#include "analysis/correlation_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/column_picker.h"
#include "core/parameter_dialog_windows.h"
#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/analysis/numeric/variance_exact_reference.h"
#include "tests/support/field_picker_test_fixture.h"

namespace numora {
namespace {

using Columns = std::vector<std::vector<std::string>>;

// Fixture that drives the correlation and variance commands through the workbench as a user would.
// A test fills the grid with Table, queues dialog answers with Pick or Choose, runs a command by
// its item name and reads the report back with Cell. The answers have to be queued before the run,
// because the dialogs open while the command executes.
class CorrelationCommandsTest : public FieldPickerCommandTest {
 protected:
  CorrelationCommandsTest() {
    BindCommands(CorrelationCommands());
    layout_.setObjectName("FrmFangcha");
    wb_.RegisterWindow("FrmFangcha", &layout_);
  }

  // Columns of cell texts from grid column 1, row 1 on; the block selected.
  void Table(const Columns& columns) {
    // The row count comes from the first column alone, so groups of unequal size must be padded
    // with empty texts to equal length before they get here.
    const int rows = static_cast<int>(columns[0].size()), cols = static_cast<int>(columns.size());
    doc_.Resize(cols + 2, rows + 2);
    PutColumnsSelected(1, 1, columns);
  }

  // The picker answers with one X and one Y item of the column list.
  void Pick(int x_item, int y_item) {
    // The answer runs later, inside wb_.Run, when the arguments of Pick are gone; hence the
    // capture by value.
    ui_.ExpectModal("FrmZD", [=](QWidget* w) {
      auto* zd = static_cast<TFrmZD*>(w);
      zd->FormShow();
      FieldPickerState& s = zd->State();
      // Taking an item out of the list would shift the indices behind it, so the larger index goes
      // first. Pick(2, 0) moves item 2 to X and then item 0 to Y; Pick(0, 2) moves item 2 to Y
      // first and then item 0 to X.
      const bool x_first = x_item > y_item;  // move the later item first
      for (int pass = 0; pass < 2; ++pass) {
        const bool to_x = (pass == 0) == x_first;
        s.ListBox1.item_index = to_x ? x_item : y_item;
        to_x ? s.SpeedButton2Click() : s.SpeedButton5Click();
      }
      return 0;
    });
  }

  // The layout dialog answers with `choice`; the offered items are kept.
  void Choose(std::string choice) {
    // `choice` is copied because the dialog opens only after Choose has returned. The offered
    // items and text are read before the answer overwrites the text.
    ui_.ExpectModal("FrmFangcha", [this, choice](QWidget* w) {
      ComboBox& combo = static_cast<TFrmFangcha*>(w)->State().ComboBox1;
      offered_ = combo.items;
      offered_text_ = combo.text;
      combo.text = choice;
      return 0;
    });
  }

  const ResultReport& Result() { return wb_.CurrentResultReport(); }
  std::string Cell(int col, int row) { return Result().Cell(col, row); }

  TFrmFangcha layout_;
  std::vector<std::string> offered_;
  // Starts with a text that differs from the empty one the layout test expects, so a dialog that
  // never opened cannot pass for one that opened empty.
  std::string offered_text_ = "(not shown)";
};

const Columns kThree = {
    {"1", "2", "3", "4", "5"}, {"2", "1", "4", "3", "6"}, {"0.5", "1.5", "1", "3.5", "2"}};

TEST_F(CorrelationCommandsTest, CorrelationReportWithPartialBlock) {
  Table(kThree);
  wb_.Run("HGFX");
  ASSERT_EQ(wb_.ResultReportsShown(), 1);
  EXPECT_EQ(Result().DeclaredRowCount(), 2 * 3 + 8);
  EXPECT_EQ(Result().DeclaredColCount(), 3 + 2);
  EXPECT_FALSE(Result().WroteOutside());
  EXPECT_EQ(Cell(1, 1), "相关分析");
  EXPECT_EQ(Cell(2, 1), Workbench::DateText());
  // The partial coefficient of X1 and X2 with X3 held fixed is (0.822 - 0.6868 * 0.2032) / sqrt((1
  // - 0.6868^2) * (1 - 0.2032^2)) = 0.9589. The diagonal of the partial block is -1, not 1.
  const std::vector<std::vector<std::string>> expected = {
      {"变量", "X1", "X2", "X3"},      {"X1", "1", "0.822", "0.6868"},  {"X2", "0.822", "1", "0.2032"},
      {"X3", "0.6868", "0.2032", "1"}, {"偏相关系数", "", "", ""},      {"", "-1", "0.9589", "0.9321"},
      {"", "0.9589", "-1", "-0.8729"}, {"", "0.9321", "-0.8729", "-1"},
  };
  // Cell takes the column first, while `expected` is indexed by row first. The table starts at
  // report row 2, below the title.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(Cell(col + 1, row + 2), expected[row][col]) << col + 1 << "," << row + 2;
  EXPECT_EQ(wb_.Status().Text(1), "相关系数分析");
  EXPECT_EQ(wb_.Status().Text(3), kComputedText);
  EXPECT_EQ(wb_.Status().Text(5), "0");
}

// With two variables there is no third one to hold fixed, so the partial coefficient equals the
// plain 0.822.
TEST_F(CorrelationCommandsTest, TwoColumnsPartialIsTheCorrelation) {
  Table({kThree[0], kThree[1]});
  wb_.Run("HGFX");
  EXPECT_EQ(Cell(3, 3), "0.822");
  EXPECT_EQ(Cell(1, 5), "偏相关系数");
  EXPECT_EQ(Cell(2, 6), "-1");
  EXPECT_EQ(Cell(3, 6), "0.822");
  EXPECT_EQ(Cell(2, 7), "0.822");
  EXPECT_EQ(Cell(3, 7), "-1");
}

TEST_F(CorrelationCommandsTest, FiftyOneColumnsShowOnlyTheCorrelationBlock) {
  Columns columns;
  for (int c = 1; c <= 51; ++c) columns.push_back({std::to_string(c), std::to_string(c * c % 7), "1"});
  Table(columns);
  wb_.Run("HGFX");
  EXPECT_EQ(Result().DeclaredRowCount(), 2 * 51 + 8);
  // Headings stand in row 2, so variable 51 lands in row 53. The declared size still counts the
  // partial block, but the rows from 54 on, where its heading would start, stay empty.
  EXPECT_EQ(Cell(1, 53), "X51");
  EXPECT_EQ(Cell(52, 53), "1");
  EXPECT_EQ(Cell(1, 54), "");
  EXPECT_EQ(Cell(2, 55), "");
  EXPECT_FALSE(Result().WroteOutside());
}

// The sum of squares is 21 and the mean 7/3, so dividing by n gives 21/3 - 49/9 = 14/9; dividing
// by n - 1 would show 2.3333. Identical columns make the matrix singular, and for the partial
// block only its heading is checked here.
TEST_F(CorrelationCommandsTest, CovarianceOfIdenticalColumnsIsThePopulationVariance) {
  Table({{"1", "2", "4"}, {"1", "2", "4"}});
  wb_.Run("HGFX6");
  EXPECT_EQ(Cell(1, 1), "协相关分析");
  for (int col : {2, 3})
    for (int row : {3, 4}) EXPECT_EQ(Cell(col, row), "1.5556");  // 14/9
  EXPECT_EQ(Cell(1, 5), "偏协相关系数");
  EXPECT_EQ(wb_.Status().Text(1), "协方差分析");

  Table(kThree);
  wb_.Run("HGFX6");
  // The squared deviations of X2 sum to 14.8 and its cross products with X3 to 1.8; divided by the
  // 5 rows they give 2.96 and 0.36.
  EXPECT_EQ(Cell(3, 4), "2.96");
  EXPECT_EQ(Cell(4, 4), "0.36");
  EXPECT_EQ(Cell(3, 7), "0.9589");  // the same partial matrix as the correlations
  EXPECT_EQ(Cell(4, 8), "-0.8729");
}

TEST_F(CorrelationCommandsTest, PartialCovarianceKeepsEveryScale) {
  // The data of kThree scaled by 1e-7 and 1e7: the partial matrix is free of
  // scale, so every scale shows the partial matrix of the correlations.
  for (const char* exponent : {"e-7", "e7"}) {
    SCOPED_TRACE(exponent);
    Columns scaled = kThree;
    // The exponent is appended to the cell text, so "0.5" becomes "0.5e-7" and the command parses
    // the scaled number itself.
    for (auto& column : scaled)
      for (std::string& v : column) v += exponent;
    Table(scaled);
    wb_.Run("HGFX6");
    ASSERT_EQ(Cell(1, 6), "偏协相关系数");
    const std::vector<std::vector<std::string>> partial = {
        {"-1", "0.9589", "0.9321"}, {"0.9589", "-1", "-0.8729"}, {"0.9321", "-0.8729", "-1"}};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) EXPECT_EQ(Cell(col + 2, row + 7), partial[row][col]) << col << "," << row;
  }
}

TEST_F(CorrelationCommandsTest, RelationOfTwoColumns) {
  // One column: correlated with itself; the norm is its Euclidean norm 5.
  Table({{"3", "4"}});
  wb_.Run("HGFX10");
  EXPECT_EQ(Result().DeclaredRowCount(), 8);
  EXPECT_EQ(Result().DeclaredColCount(), 5);
  // The product is 3 * 3 + 4 * 4 = 25. A column paired with itself has correlation 1 and angle 0.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"相关系数值:", "1"}, {"向量积:", "25"}, {"向量模:", "5"}, {"向量夹角: ", "0"}};
  EXPECT_EQ(Cell(1, 1), "相关系数");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Cell(1, i + 3), rows[i].first);
    EXPECT_EQ(Cell(2, i + 3), rows[i].second);
  }

  // Two columns without a picker; three with it (X is column 3, Y column 1).
  Table({{"1", "0"}, {"0", "1"}});
  wb_.Run("HGFX10");
  // The correlation is taken about the means and the angle is not: (1, 0) and (0, 1) correlate at
  // -1, yet their product is 0 and their angle is pi/2 = 1.5708.
  EXPECT_EQ(Cell(2, 3), "-1");
  EXPECT_EQ(Cell(2, 4), "0");
  EXPECT_EQ(Cell(2, 6), "1.5708");
  Table({{"1", "2", "3"}, {"9", "9", "9"}, {"2", "4", "6.5"}});
  Pick(2, 0);
  wb_.Run("HGFX10");
  // 1 * 2 + 2 * 4 + 3 * 6.5 = 29.5; the column of nines between the two picked ones takes no part.
  EXPECT_EQ(Cell(2, 4), "29.5");
  EXPECT_EQ(wb_.Status().Text(1), "返回两组数的相关度");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CorrelationCommandsTest, RelationPickerRefusals) {
  Table({{"1", "2"}, {"3", "4"}, {"5", "6"}});
  // Only X gets a column here, so the command answers with the message about the missing Y column.
  ui_.ExpectModal("FrmZD", [](QWidget* w) {
    auto* zd = static_cast<TFrmZD*>(w);
    zd->FormShow();
    zd->State().ListBox1.item_index = 0;
    zd->State().SpeedButton2Click();
    return 0;
  });
  ui_.ExpectMessage(std::string(kNoYColumnMessage), std::string(kAppTitle));
  wb_.Run("HGFX10");
  ui_.ExpectModal("FrmZD", [](QWidget* w) {
    static_cast<TFrmZD*>(w)->State().BitBtn2Click();
    return 0;
  });
  wb_.Run("HGFX10");
  EXPECT_EQ(wb_.ResultReportsShown(), 0);
  // Panel 3 is still empty after both attempts, so neither the refusal nor the closed picker
  // leaves a computing text behind.
  EXPECT_EQ(wb_.Status().Text(3), "");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CorrelationCommandsTest, OneWayWithUnequalGroups) {
  Table({{"6", "8", "4", "5", "3"}, {"8", "12", "9", "11", ""}, {"13", "9", "11", "", ""}});
  wb_.Run("HGFX11");
  // q is the length of the longest group. Data rows fill 3 to q + 2, and the summary rows follow
  // from q + 3 on.
  const int q = 5;
  EXPECT_EQ(Result().DeclaredRowCount(), q + 10);
  EXPECT_EQ(Result().DeclaredColCount(), 3 + 4);
  EXPECT_FALSE(Result().WroteOutside());
  EXPECT_EQ(Cell(1, 1), "单因素方差分析");
  EXPECT_EQ(Cell(2, 2), "项目");
  EXPECT_EQ(Cell(5, 2), "3");
  EXPECT_EQ(Cell(6, 2), "合计");
  EXPECT_EQ(Cell(2, 7), "5");
  EXPECT_EQ(Cell(4, 6), "11");
  EXPECT_EQ(Cell(4, 7), "");    // an empty cell is no observation
  EXPECT_EQ(Cell(6, 6), "16");  // but counts 0 in its row sum
  EXPECT_EQ(Cell(6, 7), "3");
  // Group variances divide by n - 1: 14.8 / 4 = 3.7. The within sum is 14.8 + 10 + 8 = 32.8 on 12
  // - 3 = 9 degrees, and F = 40.725 / 3.6444 = 11.1745.
  const std::vector<std::vector<std::string>> tail = {
      {"合计", "26", "40", "33"},
      {"子样平均数", "5.2", "10", "11"},
      {"子样方差", "3.7", "3.3333", "4"},
      {"方差来源", "平方和", "自由度", "均方差", "F"},
      {"组间", "81.45", "2", "40.725", "11.1745"},
      {"组内", "32.8", "9", "3.6444", ""},
      {"总和", "114.25", "11", "", ""},
  };
  for (std::size_t i = 0; i < tail.size(); ++i)
    for (std::size_t j = 0; j < tail[i].size(); ++j)
      EXPECT_EQ(Cell(static_cast<int>(j) + 2, q + 3 + static_cast<int>(i)), tail[i][j]) << i << "," << j;
  EXPECT_EQ(wb_.Status().Text(1), "单因素方差分析");
}

TEST_F(CorrelationCommandsTest, OneWayTwoGroupsKeepTheFColumnAndASingleValueHasNoVariance) {
  Table({{"1", "2", "3"}, {"5", "", ""}});
  wb_.Run("HGFX11");
  EXPECT_FALSE(Result().WroteOutside());
  EXPECT_EQ(Cell(4, 3 + 5), "0");  // variance of the single value
  // BG = 3 (2 - 2.75)^2 + (5 - 2.75)^2 = 6.75 on 1 degree; WG = 2 on 2 + 0.
  EXPECT_EQ(Cell(6, 3 + 7), "6.75");
}

// The number a report cell shows.
long double Shown(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// The tolerance is relative, so an exact value of 0 has to be shown as exactly 0. Narrowing to
// double costs about 1e-16 of the value, far below the 1e-12 allowed.
void ExpectDigits(const std::string& shown, long double exact, const char* what) {
  const long double tol = 1e-12L * std::fabs(exact);
  EXPECT_NEAR(static_cast<double>(Shown(shown)), static_cast<double>(exact), static_cast<double>(tol))
      << what << ": " << shown;
}

// Squares near 1e18 lie 128 apart in double precision, so subtracting raw sums of squares would
// swamp a total of 53.1806.
TEST_F(CorrelationCommandsTest, OneWayFarFromZeroShowsTheExactSums) {
  // Three groups moved by 1e9: the sums, mean squares and F of the table.
  Table({{"1000000001.5", "1000000002.25", "1000000003"},
         {"1000000004", "1000000005.5", "1000000006"},
         {"1000000002", "1000000004", "1000000009.75"}});
  wb_.Run("HGFX11");
  const int q = 3;
  EXPECT_EQ(Cell(3, q + 7), "17.5139");
  EXPECT_EQ(Cell(3, q + 8), "35.6667");
  EXPECT_EQ(Cell(3, q + 9), "53.1806");
  EXPECT_EQ(Cell(5, q + 7), "8.7569");
  EXPECT_EQ(Cell(5, q + 8), "5.9444");
  EXPECT_EQ(Cell(6, q + 7), "1.4731");
  EXPECT_EQ(Cell(3, q + 4), "1000000002.25");  // a group mean

  // Every table of the exact references, to 15 digits.
  wb_.DecimalPlaces = 15;
  for (const variance_exact::OneWayCase& c : variance_exact::kOneWay) {
    SCOPED_TRACE(c.what);
    std::size_t rows = 0;
    for (const auto& g : c.groups) rows = std::max(rows, g.size());
    Columns columns;
    for (const auto& g : c.groups) {
      columns.emplace_back(g.begin(), g.end());
      // Shorter groups are padded with empty cells, which count as no observation.
      columns.back().resize(rows, "");
    }
    Table(columns);
    ASSERT_TRUE(wb_.Run("HGFX11"));
    const int r = static_cast<int>(rows);
    ExpectDigits(Cell(3, r + 7), c.between, "between");
    ExpectDigits(Cell(3, r + 8), c.within, "within");
    ExpectDigits(Cell(3, r + 9), c.total, "total");
    ExpectDigits(Cell(5, r + 7), c.ms_between, "mean square between");
    ExpectDigits(Cell(5, r + 8), c.ms_within, "mean square within");
    ExpectDigits(Cell(6, r + 7), c.f, "F");
  }
}

TEST_F(CorrelationCommandsTest, TwoWayFarFromZeroShowsTheExactSums) {
  wb_.DecimalPlaces = 15;
  for (const variance_exact::TwoWayCase& c : variance_exact::kTwoWay) {
    SCOPED_TRACE(c.what);
    // The reference stores its cases by rows, while Table takes columns, so the data are
    // transposed.
    Columns columns(c.rows[0].size());
    for (const auto& row : c.rows)
      for (std::size_t j = 0; j < row.size(); ++j) columns[j].push_back(row[j]);
    Table(columns);
    Choose(std::to_string(c.J) + "X" + std::to_string(c.K));
    ASSERT_TRUE(wb_.Run("HGFX12"));
    const int q = static_cast<int>(c.rows.size());
    // The order must match the report rows q + 7 to q + 11.
    const std::pair<long double, const char*> sums[] = {
        {c.ssr, "SSR"}, {c.ssc, "SSC"}, {c.ssi, "SSI"}, {c.sse, "SSE"}, {c.sst, "SST"}};
    for (int i = 0; i < 5; ++i) ExpectDigits(Cell(3, q + 7 + i), sums[i].first, sums[i].second);
    ExpectDigits(Cell(6, q + 7), c.fr, "F rows");
    ExpectDigits(Cell(6, q + 8), c.fc, "F levels");
    ExpectDigits(Cell(6, q + 9), c.fi, "F interaction");
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CorrelationCommandsTest, TwoWayLayoutChoices) {
  Table({{"4", "3", "5"},
         {"5", "4", "7"},
         {"6", "7", "10"},
         {"8", "9", "11"},
         {"1", "1", "1"},
         {"2", "2", "2"}});
  // "2X2" is none of the offered pairs, which are the factor pairs of the 6 columns; typed text is
  // accepted. It means J = 2 levels of K = 2 replicate columns, so only the first 4 columns are
  // used.
  Choose("2X2");
  wb_.Run("HGFX12");
  const std::vector<std::string> offered = {"1X6", "2X3", "3X2", "6X1"};
  EXPECT_EQ(offered_, offered);
  EXPECT_EQ(offered_text_, "");
  const int q = 3, M = 4;
  EXPECT_EQ(Result().DeclaredRowCount(), q + 15);
  EXPECT_EQ(Result().DeclaredColCount(), M + 6);
  EXPECT_FALSE(Result().WroteOutside());
  EXPECT_EQ(Cell(1, 1), "双因素方差分析");
  EXPECT_EQ(Cell(M + 3, 2), "合计");
  EXPECT_EQ(Cell(M + 3, 3), "23");  // row sum over the M columns used
  // Neighbouring columns form a level: columns 1 and 2 sum to 28, columns 3 and 4 to 51, so the
  // second line is (28^2 + 51^2) / 6 - 79^2 / 12 = 44.0833. The residual has 3 * 2 * (2 - 1) = 6
  // degrees.
  const std::vector<std::vector<std::string>> table = {
      {"列平方和", "16.6667", "2", "8.3333", "6.6667"},  {"行平方和", "44.0833", "1", "44.0833", "35.2667"},
      {"交互平方和", "2.6667", "2", "1.3333", "1.0667"}, {"剩余平方和", "7.5", "6", "1.25", ""},
      {"总平方和", "70.9167", "11", "6.447", ""},
  };
  for (std::size_t i = 0; i < table.size(); ++i)
    for (std::size_t j = 0; j < table[i].size(); ++j)
      EXPECT_EQ(Cell(static_cast<int>(j) + 2, q + 7 + static_cast<int>(i)), table[i][j]) << i << "," << j;
  EXPECT_EQ(wb_.Status().Text(1), "双因素方差分析");

  // Too many columns asked for: the message, nothing computed.
  wb_.Status().Set(3, "");
  // 4 * 2 = 8 columns are more than the 6 selected.
  Choose("4X2");
  ui_.ExpectMessage(std::string(kTooFewLayoutColumnsMessage), std::string(kAppTitle));
  wb_.Run("HGFX12");
  // A factor without levels is refused the same way.
  Choose("0X3");
  ui_.ExpectMessage(std::string(kTooFewLayoutColumnsMessage), std::string(kAppTitle));
  wb_.Run("HGFX12");
  EXPECT_EQ(wb_.ResultReportsShown(), 1);
  EXPECT_EQ(wb_.Status().Text(3), "");

  // A part that is not an integer ends the command with the conversion error.
  Choose("aX2");
  ui_.ExpectError(InvalidIntegerMessage("a"));
  EXPECT_FALSE(wb_.Run("HGFX12"));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CorrelationCommandsTest, TwoWayWithoutChoiceOrReplication) {
  Table({{"4", "3", "5"}, {"6", "7", "10"}, {"1", "2", "2"}});
  // Empty choice: one column, no replication.
  Choose("");
  wb_.Run("HGFX12");
  const int q = 3;
  EXPECT_EQ(Result().DeclaredColCount(), 1 + 6);
  EXPECT_EQ(Cell(4, q + 10), "0");  // dfE
  // With no residual degrees there is no mean square to divide by, and the F cells show 0.
  for (int row = q + 7; row <= q + 9; ++row) EXPECT_EQ(Cell(6, row), "0");

  // K = 1: no residual, the interaction row holds it all.
  Choose("3X1");
  wb_.Run("HGFX12");
  EXPECT_EQ(Cell(3, q + 10), "0");
  EXPECT_NE(Cell(3, q + 9), "0");
  for (int row = q + 7; row <= q + 9; ++row) EXPECT_EQ(Cell(6, row), "0");
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CorrelationCommandsTest, NoSelectionAndBadCells) {
  // A single selected cell counts as no selection.
  Table({{"1"}});
  for (const char* item : {"HGFX", "HGFX6", "HGFX10", "HGFX11"}) {
    SCOPED_TRACE(item);
    ui_.ExpectMessage(std::string(kNoSelectionMessage), std::string(kAppTitle));
    wb_.Run(item);
  }
  EXPECT_EQ(wb_.ResultReportsShown(), 0);
  // The two-way analysis has no such test.
  Choose("");
  wb_.Run("HGFX12");
  EXPECT_EQ(wb_.ResultReportsShown(), 1);

  Table({{"1", "abc"}, {"2", "3"}});
  for (const char* item : {"HGFX", "HGFX6", "HGFX10", "HGFX11"}) {
    SCOPED_TRACE(item);
    ui_.ExpectError(InvalidFloatMessage("abc"));
    EXPECT_FALSE(wb_.Run(item));
    // The conversion error strikes after computing has been announced, so panel 3 keeps the
    // computing text.
    EXPECT_EQ(wb_.Status().Text(3), kComputingText);
  }
  Choose("2X1");
  ui_.ExpectError(InvalidFloatMessage("abc"));
  EXPECT_FALSE(wb_.Run("HGFX12"));
  // Still the one report of the two-way run on the single cell; the failed runs added none.
  EXPECT_EQ(wb_.ResultReportsShown(), 1);
  EXPECT_TRUE(ui_.Verify());
}

}  // namespace
}  // namespace numora
