/*
 * Runs the condition sum, product, filter, grouping, duplicate, divisor and chart commands end to
 * end and compares what they report with exact expected content. A test typically fills the grid
 * and drags a selection with Table, queues answers for the dialogs and messages it expects, and
 * only then calls wb_.Run, because the queued lambdas execute while the command is running.
 * Results are read back afterwards from the current text report, the result report, the status bar
 * or the drawn series. The fixture holds the dialogs and shares one workbench across a test, so
 * selection and report counts carry over from one Run to the next.
 */
#include "analysis/condition_commands.h"

#include <gtest/gtest.h>

#include <QLineSeries>
#include <algorithm>
#include <string>
#include <vector>

#include "core/chart_window.h"
#include "core/column_picker.h"
#include "core/parameter_dialog_windows.h"
#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/grid_selection.h"
#include "platform/scripted_ui.h"
#include "tests/support/command_test_fixture.h"

namespace numora {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Lines = std::vector<std::string>;

// Spacer lines in the text reports hold 25 spaces, so an empty string would not compare equal.
const std::string kBlank25(25, ' ');

// A condition typed into the condition dialogs: column (empty in all-data
// mode), operator, value.
struct Typed {
  std::string column, op, value;
};

// Holds the dialogs as members, so the queued lambdas can fill in their state objects directly
// instead of going through the QWidget pointer they are handed.
class ConditionCommandsTest : public CommandTest {
 protected:
  // The names registered here must match those given to ExpectModal, which picks out the dialog an
  // answer belongs to.
  ConditionCommandsTest() {
    BindCommands(ConditionCommands());
    const std::pair<QWidget*, const char*> windows[] = {
        {&form2_, "Form2"}, {&frmcj_, "Frmcj"}, {&szxz_, "FrmSZXZ"}, {&zd_, "FrmZD"}, {&plot_, "Plot"}};
    for (auto [w, name] : windows) {
      w->setObjectName(name);
      wb_.RegisterWindow(name, w);
    }
  }

  // Rows of cell texts from grid cell (1, 1) on, selected as a rectangle and
  // dragged from the first to the last cell.
  void Table(const Rows& rows) {
    // The width comes from the first row, so rows must not be empty and no later row may be
    // shorter than the first.
    const int r = static_cast<int>(rows.size()), c = static_cast<int>(rows[0].size());
    doc_.Resize(c + 3, r + 3);
    for (int i = 0; i < r; ++i)
      for (int j = 0; j < c; ++j) doc_.SetCell(j + 1, i + 1, rows[i][j]);
    // The right and bottom edges lie one past the last cell: a table of 2 rows and 4 columns gives
    // {1, 1, 5, 3}, while the drag below ends on cell (4, 2) itself.
    readings_.rect = {1, 1, c + 1, r + 1};
    wb_.VqGrid1MouseDown({1, 1});
    wb_.VqGrid1MouseUp({c, r});
  }

  // TForm2 answers in all-data mode (column empty) or column mode.
  void AnswerSum(const std::vector<Typed>& conditions, std::string sum_column, bool all_data) {
    // Captures the arguments by value because the lambda runs later, inside wb_.Run, when the
    // parameters of this call are gone.
    ui_.ExpectModal("Form2", [=, this](QWidget*) {
      ConditionListState& s = form2_.State();
      // Keeps the columns the dialog offered, taken before the answer changes its state, so a test
      // can check them after the run.
      offered_ = s.ComboBox2.items;
      all_data ? s.RadioButton1Click() : s.RadioButton2Click();
      for (const Typed& t : conditions) {
        s.ComboBox2.text = t.column;
        s.ComboBox1.text = t.op;
        s.Edit1 = t.value;
        s.Button1Click();
      }
      s.ComboBox3.text = sum_column;
      s.FormClose();
      return 0;
    });
  }

  // TFrmSZXZ answers with these range rows (lower, op1, op2, upper), the
  // user taking `typing_seconds` over it.
  void AnswerRanges(const std::vector<std::array<std::string, 4>>& ranges, double typing_seconds = 0) {
    ui_.ExpectModal("FrmSZXZ", [=, this](QWidget*) {
      // Time passes while the dialog is open, which lets a test tell typing time from computing
      // time.
      clock_.AdvanceSeconds(typing_seconds);
      RangeConditionsState& s = szxz_.State();
      for (const auto& r : ranges) {
        // An operator and bound left empty drop that side of the range: {"1", "<", "<=", "5"} is
        // reported as 1<X<=5, {"100", "<", "", ""} as 100<X, and four empty strings as plain X,
        // which every value meets.
        s.Edit1 = r[0];
        s.ComboBox1.text = r[1];
        s.ComboBox2.text = r[2];
        s.Edit2 = r[3];
        s.Button1Click();
      }
      return 0;
    });
  }

  const Lines& Text() { return wb_.CurrentTextReport().Lines(); }
  std::string Cell(int col, int row) { return wb_.CurrentResultReport().Cell(col, row); }

  TForm2 form2_;
  TFrmcj frmcj_;
  TFrmSZXZ szxz_;
  TFrmZD zd_;
  TPlot plot_;
  std::vector<std::string> offered_;
};

// Seven numbers and one blank cell. The sums below count the blank as a value of 0: 21 over 8
// cells, not 7.
const Rows kSeven = {{"0", "1", "2", "3"}, {"4", "5", "6", ""}};

TEST_F(ConditionCommandsTest, SumOverAllDataWithAndWithoutConditions) {
  Table(kSeven);
  AnswerSum({}, "", true);
  wb_.Run("TJFX6");
  EXPECT_EQ(offered_, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Text(), (Lines{"               条件求和", "   所求数据：          全部所选数据  ", kBlank25,
                           "    约束条件：", "所求的总和=21", kBlank25, "计算求和数据个数=8"}));

  // Conditions are joined by "and": of 0 to 6 only 2, 3, 4 and 5 are above 1 and at most 5, giving
  // 14 from 4 cells.
  AnswerSum({{"", ">", "1"}, {"", "<=", "5"}}, "", true);
  wb_.Run("TJFX6");
  EXPECT_EQ(Text(), (Lines{"               条件求和", "   所求数据：          全部所选数据  ", kBlank25,
                           "    约束条件：", "     条件1:               全部数据   >   1",
                           "     条件2:               全部数据   <=   5", "所求的总和=14", kBlank25,
                           "计算求和数据个数=4"}));
  EXPECT_EQ(wb_.Status().Text(1), "条件求和");
  EXPECT_EQ(wb_.Status().Text(3), kComputedText);
}

TEST_F(ConditionCommandsTest, SumOfAColumnOverRowsMeetingConditionsAfterAnUpwardDrag) {
  Table({{"1", "10", "100"}, {"2", "20", "200"}, {"3", "30", "300"}, {"4", "40", "400"}});
  // This second drag replaces the one made by Table; the checks on SelRow1 and SelCol2 show that
  // the corners end up in ascending order whatever the direction of the drag.
  wb_.VqGrid1MouseDown({3, 4});  // dragged up and to the left
  wb_.VqGrid1MouseUp({1, 1});
  // Rows 2, 3 and 4 meet the first condition and row 3 fails the second, so column 3 adds 200 +
  // 400 = 600 from 2 rows.
  AnswerSum({{"1", ">=", "2"}, {"2", "<>", "30"}}, "3", false);
  wb_.Run("TJFX6");
  EXPECT_EQ(wb_.SelRow1, 1);
  EXPECT_EQ(wb_.SelCol2, 3);
  EXPECT_EQ(Text(),
            (Lines{"               条件求和", "   所求数据：   第 3 列", kBlank25, "    约束条件：",
                   "     条件1:               第1列   >=   2", "     条件2:               第2列   <>   30",
                   "所求的总和=600", kBlank25, "计算求和数据个数=2"}));
}

TEST_F(ConditionCommandsTest, SumRefusesAMissingColumnAndASingleCell) {
  Table(kSeven);
  AnswerSum({}, " ", false);
  ui_.ExpectMessage(std::string(kNoSumColumnMessage), "Numora");
  wb_.Run("TJFX6");
  EXPECT_EQ(wb_.TextReportsShown(), 0);

  // No Form2 answer is queued for the single cell, so the refusal is expected before the dialog
  // opens.
  wb_.VqGrid1MouseDown({2, 2});
  wb_.VqGrid1MouseUp({2, 2});
  ui_.ExpectMessage(std::string(kNoSelectionMessage), "Numora");
  wb_.Run("TJFX6");
  EXPECT_EQ(wb_.TextReportsShown(), 0);
}

TEST_F(ConditionCommandsTest, ProductOfChosenColumnsPerRow) {
  Table({{"1", "2", "3"}, {"4", "5", "6"}, {"0.5", "2", "10"}});
  auto answer = [this](std::vector<Typed> conditions, int chosen) {
    ui_.ExpectModal("Frmcj", [=, this](QWidget*) {
      ConditionProductState& s = frmcj_.State();
      for (int i = 0; i < chosen; ++i) {
        // Index 0 is chosen every time because a chosen column leaves the list and the next one
        // moves to the top; three rounds therefore choose columns 1, 2 and 3.
        s.ListBox2.item_index = 0;
        s.Button5Click();
      }
      for (const Typed& t : conditions) {
        s.ComboBox2.text = t.column;
        s.ComboBox1.text = t.op;
        s.Edit1 = t.value;
        s.Button1Click();
      }
      s.FormClose();
      return 0;
    });
  };
  // Each row is multiplied across and the products are added: 1*2*3 + 4*5*6 + 0.5*2*10 = 6 + 120 +
  // 10 = 136.
  answer({}, 3);
  wb_.Run("TJFX7");
  EXPECT_EQ(Text(), (Lines{"               条件求积", "   求积数据：   第 1 , 2 , 3 列", kBlank25,
                           "    约束条件：", "所求的乘积总和=136", kBlank25, "计算求积数据组数=3"}));

  // A condition may use a column that is not part of the product. Column 3 exceeds 3 in the last
  // two rows, so the sum is 4*5 + 0.5*2 = 21.
  answer({{"3", ">", "3"}}, 2);
  wb_.Run("TJFX7");
  EXPECT_EQ(Text()[1], "   求积数据：   第 1 , 2 列");
  EXPECT_EQ(Text()[4], "     条件1:               第 3 列   >   3");
  EXPECT_EQ(Text()[5], "所求的乘积总和=21");
  EXPECT_EQ(Text()[7], "计算求积数据组数=2");

  answer({}, 1);
  ui_.ExpectMessage(std::string(kTooFewProductColumnsMessage), "Numora");
  wb_.Run("TJFX7");
  // The count still stands at the two reports made earlier in this test; the refused run adds
  // none.
  EXPECT_EQ(wb_.TextReportsShown(), 2);
}

TEST_F(ConditionCommandsTest, FilterListsEachConditionsValuesInBlocks) {
  Table({{"1", "7", "3"}, {"9", "2", "5"}});
  AnswerRanges({{"100", "<", "", ""}, {"1", "<", "<=", "5"}, {"", "", "", ""}});
  wb_.Run("TJFX11");
  ASSERT_EQ(wb_.ResultReportsShown(), 1);
  const ResultReport& r = wb_.CurrentResultReport();
  // The conditions match 0 + 3 + 6 = 9 values, which fill 3 rows of 3 columns. The declared 15
  // rows exceed the 9 rows of content checked below.
  EXPECT_EQ(r.DeclaredRowCount(), 3 * 3 + 9 / 3 + 3);
  EXPECT_EQ(r.DeclaredColCount(), 3 + 3);
  EXPECT_FALSE(r.WroteOutside());
  // Matches are listed row by row across the selection, so 1<X<=5 yields 3 from the first row,
  // then 2 and 5 from the second.
  const Rows expected = {
      {"筛选条件是：", "100<X", ""},  {"筛选结果是：", "0", ""},  // nothing: two rows only
      {"筛选条件是：", "1<X<=5", ""}, {"筛选结果是：", "3", ""}, {"3", "2", "5"}, {"筛选条件是：", "X", ""},
      {"筛选结果是：", "6", ""},      {"1", "7", "3"},           {"9", "2", "5"},
  };
  for (int row = 0; row < static_cast<int>(expected.size()); ++row)
    for (int col = 0; col < 3; ++col)
      EXPECT_EQ(Cell(col + 1, row + 1), expected[row][col]) << col + 1 << "," << row + 1;
}

TEST_F(ConditionCommandsTest, GroupStatisticsPerCondition) {
  Table({{"1", "2", "3", "4"}, {"5", "6", "7", "8"}});
  AnswerRanges({{"0", "<", "<=", "2"}, {"2", "<", "", ""}, {"", "", "<", "0"}});
  wb_.Run("TJFX20");
  ASSERT_EQ(wb_.ResultReportsShown(), 1);
  EXPECT_EQ(wb_.CurrentResultReport().DeclaredRowCount(), 3 + 6);
  EXPECT_EQ(wb_.CurrentResultReport().DeclaredColCount(), 8);
  // For 0<X<=2 the matches are 1 and 2: 2 of 8 cells is 25%, the group total is 3, and 3 of 36 is
  // 8.3333%. The 平均数 column divides the group total by the count of all selected cells, 3 / 8 =
  // 0.375. A group without matches shows zeros.
  const Rows expected = {
      {"条件分组统计", Workbench::DateText(), "总数量：", "8", "总量：", "36"},
      {"条件", "数量", "百分数%", "组总量", "平均数", "所占比例%"},
      {"0<X<=2", "2", "25", "3", "0.375", "8.3333"},
      {"2<X", "6", "75", "33", "4.125", "91.6667"},
      {"X<0", "0", "0", "0", "0", "0"},
  };
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 6; ++col)
      EXPECT_EQ(Cell(col + 1, row + 1), expected[row][col]) << col + 1 << "," << row + 1;
}

TEST_F(ConditionCommandsTest, GroupStatisticsOfAZeroTotalGiveZeroShares) {
  Table({{"-1", "1"}, {"0", "0"}});
  // The matches -1 and 1 cancel out, so both the group total and the overall total are 0 and the
  // share has a zero divisor; it is reported as 0.
  AnswerRanges({{"", "", "<>", "0"}});
  wb_.Run("TJFX20");
  EXPECT_EQ(Cell(6, 1), "0");
  EXPECT_EQ(Cell(4, 3), "0");
  EXPECT_EQ(Cell(6, 3), "0");
}

TEST_F(ConditionCommandsTest, RangeCommandsTimeTheirWorkNotTheDialog) {
  for (const char* item : {"TJFX11", "TJFX20"}) {
    Table({{"1", "2"}, {"3", "4"}});
    // A marker text, so that the "0" expected later must come from this run and not from the
    // previous pass of the loop.
    wb_.Status().Set(5, "before");
    AnswerRanges({{"0", "<", "", ""}}, 30);
    wb_.Run(item);
    EXPECT_TRUE(ui_.Verify()) << item;
    EXPECT_EQ(wb_.Status().Text(3), kComputedText) << item;
    EXPECT_EQ(wb_.Status().Text(5), "0") << item;  // the 30 s of typing left out
  }
  EXPECT_EQ(wb_.ResultReportsShown(), 2);
}

TEST_F(ConditionCommandsTest, DuplicatesInOrderOfFirstAppearance) {
  // The blank cell and "0" count as the same value, so 0 appears twice; 1 and 0.5 appear once and
  // are left out.
  Table({{"3", "1", "2"}, {"2", "3", "3"}, {"0.5", "", "0"}});
  wb_.Run("TJFX12");
  const std::string pad12(12, ' '), pad13(13, ' ');
  EXPECT_EQ(Text(), (Lines{kBlank25, "  重复的数据有：  3    个", kBlank25, "               查找结果",
                           pad12 + "3" + pad13 + "3", pad12 + "2" + pad13 + "2", pad12 + "0" + pad13 + "2"}));
}

TEST_F(ConditionCommandsTest, DivisorsAndMultiples) {
  struct Case {
    const char* item;
    Rows cells;
    const char* result;
  };
  // Zeros do not affect the divisor of 12, 18 and 0, and -5 does not raise the multiple of 4 and 6
  // from 12 to 60. Without a usable value the results are 0 for the divisor and 1 for the
  // multiple. The large cases go past 32 bits: 65521 * 65519 = 4292870399 is still written in
  // full, while longer results appear with 15 significant digits and an exponent.
  const Case cases[] = {
      {"TJFX22", {{"12", "18", "0"}}, "6"},
      {"TJFX22", {{"300000000"}, {"600000000"}}, "300000000"},
      {"TJFX22", {{"7"}}, "7"},
      {"TJFX22", {{"35", "21"}}, "7"},
      {"TJFX22", {{"8", "9"}}, "1"},
      {"TJFX22", {{"-12", "18"}}, "6"},
      {"TJFX22", {{"-4", "-6"}}, "2"},  // no positive value: the smallest magnitude
      {"TJFX22", {{"0", "0"}}, "0"},
      {"TJFX23", {{"4", "6"}}, "12"},
      {"TJFX23", {{"0"}}, "1"},
      {"TJFX23", {{"4", "6", "-5"}}, "12"},
      {"TJFX23", {{"7", "13", "8"}}, "728"},
      {"TJFX23", {{"65521", "65519"}}, "4292870399"},
      {"TJFX22", {{"2147483647", "2147483646"}}, "1"},
      {"TJFX23", {{"2147483647", "2147483646"}}, "4.61168601198494E18"},
      {"TJFX22", {{"2147483629", "1999999973", "1234567890"}}, "1"},
      {"TJFX23", {{"2147483629", "1999999973", "1234567890"}}, "5.30242859374536E27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.result);
    Table(c.cells);
    wb_.Run(c.item);
    const std::string title = std::string(c.item) == "TJFX22" ? "最大公约数" : "最小公倍数";
    EXPECT_EQ(Text(), (Lines{kBlank25, "               " + title + ":   " + c.result}));
  }
}

TEST_F(ConditionCommandsTest, MultipleBeyondTheRealsIsTheOverflowMessage) {
  // 900 cells of 31 bits, hardly any factor shared: a multiple of over 20,000 bits.
  Rows cells(30, std::vector<std::string>(30));
  // Fills the 30 by 30 table with consecutive integers counting down from 2147483647; neighbours
  // share no factor, so the common divisor is 1.
  for (int i = 0; i < 900; ++i) cells[i / 30][i % 30] = std::to_string(2147483647 - i);
  Table(cells);
  ui_.ExpectMessage(std::string(kOverflowMessage), "Numora");
  wb_.Run("TJFX23");
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(wb_.TextReportsShown(), 0);
  // Their greatest common divisor is reported at once.
  wb_.Run("TJFX22");
  EXPECT_EQ(Text(), (Lines{kBlank25, "               最大公约数:   1"}));
}

TEST_F(ConditionCommandsTest, DivisorCommandsRefuseCellsThatAreNotIntegers) {
  for (const char* bad : {"1.5", "", "abc"})
    for (const char* item : {"TJFX22", "TJFX23"}) {
      // A blank cell is refused here, unlike in the sum and duplicate commands, where it counts as
      // 0.
      Table({{"4", bad}});
      ui_.ExpectMessage(std::string(kNotIntegerMessage), "Numora");
      wb_.Run(item);
    }
  EXPECT_EQ(wb_.TextReportsShown(), 0);
}

TEST_F(ConditionCommandsTest, ChartOfOneColumnAgainstAnother) {
  Table({{"1", "10", "x"}, {"3", "30", ""}, {"2", "", ""}});
  // Replaces the "x" in column 3 of row 1, as SetCell takes the column first.
  doc_.SetCell(3, 1, "5");
  auto pick = [this](std::vector<int> x_items, std::vector<int> y_items) {
    ui_.ExpectModal("FrmZD", [=, this](QWidget*) {
      FieldPickerState& s = zd_.State();
      s.FormShow();
      // Items are moved from the last one back so the earlier indices stay valid.
      std::vector<std::pair<int, bool>> moves;  // item, to the X list
      for (int i : x_items) moves.emplace_back(i, true);
      for (int i : y_items) moves.emplace_back(i, false);
      // Sorting in reverse puts the highest index first: for X {0, 2} and Y {1} the moves run 2,
      // 1, 0, and removing an item never shifts one still to be moved.
      std::sort(moves.rbegin(), moves.rend());
      for (auto [item, to_x] : moves) {
        s.ListBox1.item_index = item;
        to_x ? s.SpeedButton2Click() : s.SpeedButton5Click();
      }
      return 0;
    });
  };
  pick({0}, {1});
  QList<QPointF> drawn;
  ui_.ExpectModal("Plot", [&](QWidget*) {
    // Copies the points while the chart dialog is being answered, for comparison after the run.
    drawn = plot_.DrawnSeries()->points();
    return 0;
  });
  wb_.Run("TJFX17");
  // Points come out in ascending X although the rows hold 1, 3, 2, and the blank Y beside X = 2 is
  // drawn as 0.
  EXPECT_EQ(drawn, (QList<QPointF>{{1, 10}, {2, 0}, {3, 30}}));

  struct Refusal {
    std::vector<int> x, y;
    std::string_view message;
  };
  const Refusal refusals[] = {
      {{}, {1}, kNoXColumnMessage},
      {{0, 2}, {1}, kManyXColumnsMessage},
      {{0}, {}, kNoYColumnMessage},
      {{0}, {1, 2}, kManyYColumnsMessage},
  };
  // No Plot answer is queued in this loop: a wrong number of X or Y columns must end in the
  // message without a chart.
  for (const Refusal& r : refusals) {
    pick(r.x, r.y);
    ui_.ExpectMessage(std::string(r.message), "Numora");
    wb_.Run("TJFX17");
  }
}

TEST_F(ConditionCommandsTest, ChartWithDecreasingXKeepsTheOrderOfEqualX) {
  // Ascending X, rows of equal X in row order: (1, 4), (3, 2), (3, 5), (5, 1), (5, 3).
  Table({{"5", "1"}, {"3", "2"}, {"5", "3"}, {"1", "4"}, {"3", "5"}, {"-1E300", "6"}, {"", "7"}});
  ui_.ExpectModal("FrmZD", [this](QWidget*) {
    FieldPickerState& s = zd_.State();
    s.FormShow();
    // Item 1 is moved before item 0, so the index of the X column is still right when it is
    // picked.
    s.ListBox1.item_index = 1;
    s.SpeedButton5Click();  // Y: column 2
    s.ListBox1.item_index = 0;
    s.SpeedButton2Click();  // X: column 1
    return 0;
  });
  QList<QPointF> drawn;
  ui_.ExpectModal("Plot", [&](QWidget*) {
    drawn = plot_.DrawnSeries()->points();
    return 0;
  });
  wb_.Run("TJFX17");
  EXPECT_TRUE(ui_.Verify());
  // The blank X counts as 0 and falls between -1E300 and 1. The rows with X = 3 keep Y in the
  // order 2, 5, and those with X = 5 keep 1, 3, so the sort has to be stable.
  EXPECT_EQ(drawn, (QList<QPointF>{{-1e300, 6}, {0, 7}, {1, 4}, {3, 2}, {3, 5}, {5, 1}, {5, 3}}));
}

TEST_F(ConditionCommandsTest, CellOrConditionValueThatIsNotANumberEndsWithTheConversionError) {
  Table({{"1", "abc"}, {"2", "3"}});
  ui_.ExpectError("'abc' is not a valid floating point value");
  wb_.Run("TJFX12");

  Table(kSeven);
  // The cells are all usable here; the failing text is the condition's own value, which goes
  // through the same number conversion and likewise ends the command without a report.
  AnswerSum({{"", ">", "x2"}}, "", true);
  ui_.ExpectError("'x2' is not a valid floating point value");
  wb_.Run("TJFX6");
  EXPECT_EQ(wb_.TextReportsShown(), 0);
}

}  // namespace
}  // namespace numora
