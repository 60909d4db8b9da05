// The main window's hand-off commands run headless through the UI service:
// the block copied by its layout, the window shown with the task's menus,
// template and the main window's decimals; and the command frame the
// window's commands run in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computewin/handoff_commands.h"
#include "computewin/task_bench.h"
#include "computewin/task_codes.h"
#include "core/workbench.h"
#include "platform/clock.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/command_test_fixture.h"

namespace numora {
namespace {

// A window command of the tests' own, bound as "TestSumRows".
void SumRowsClick(TaskBench& tb);

class HandOffTest : public ScriptedSessionTest {
 protected:
  HandOffTest() : wb_(main_doc_, main_sel_), tb_(task_doc_, task_sel_, wb_) {
    BindCommands(HandOffCommands());
    BindTaskCommand("TestSumRows", SumRowsClick);
    // Every data cell of the main grid holds row x 100 + column ("305" in
    // column 5 of row 3), so each copied cell shows where it came from.
    for (int r = 1; r < main_doc_.RowCount(); ++r)
      for (int c = 1; c < main_doc_.ColCount(); ++c) main_doc_.SetCell(c, r, std::to_string(r * 100 + c));
    // The window's grid from an earlier use: 4 x 4 data cells of "old".
    task_doc_.Resize(5, 5);
    for (int r = 1; r < 5; ++r)
      for (int c = 1; c < 5; ++c) task_doc_.SetCell(c, r, "old");
  }

  // Selects cols x rows main-grid cells from (col, row) and runs the launcher;
  // expects the window shown once, with its template already written.
  void Launch(std::string_view item, int col, int row, int cols, int rows) {
    main_sel_.rect = {col, row, col + cols, row + rows};
    shown_tag_ = -1;
    ui_.ExpectModal("", [this](QWidget*) {
      shown_tag_ = tb_.Tag;
      shown_decimals_ = tb_.DecimalPlaces();
      return 1;
    });
    EXPECT_TRUE(wb_.Run(item)) << item;
    EXPECT_TRUE(ui_.Verify()) << item;
  }

  GridDocument main_doc_;
  FixedGridReadings main_sel_;
  Workbench wb_;
  GridDocument task_doc_;
  FixedGridReadings task_sel_;
  TaskBench tb_;
  int shown_tag_ = -1;
  int shown_decimals_ = -1;
};

struct HandOffCase {
  std::string_view item;
  int col, row, cols, rows;  // the selected main-grid block
  int want_cols, want_rows;  // the window grid's ColCount and RowCount when shown
  std::string_view menu;     // the analysis menu left visible
  std::vector<CellText> cells;
};

TEST_F(HandOffTest, BlocksAreCopiedByTheTasksLayout) {
  const std::vector<HandOffCase> cases = {
      // One cell: nothing copied, the old data under the new template.
      {"YCFX1",
       4,
       6,
       1,
       1,
       5,
       5,
       "YCFX0",
       {{1, 1, "old"}, {4, 4, "old"}, {0, 1, "目标函数"}, {3, 0, ">=<"}, {4, 0, "常数"}}},
      {"FZQJ1", 4, 6, 1, 1, 5, 5, "FZQJ0", {{1, 1, "old"}, {4, 0, "方程右常数"}}},
      // Too small for a copy; the layout still sets the column count.
      {"XMFX1", 4, 6, 2, 1, 4, 5, "XMFX0", {{1, 1, "old"}, {3, 0, "作业时间"}}},
      {"YCFX9", 4, 6, 1, 2, 3, 5, "YCFX0", {{2, 4, "old"}, {0, 4, "货物4"}}},
      // Whole block.
      {"HGFX2", 3, 2, 3, 2, 4, 3, "HGFX0", {{1, 1, "203"}, {3, 2, "305"}, {3, 0, "Y"}, {0, 2, "数据2"}}},
      // Three columns from a one-column block: the cells to its right come along.
      {"YCFX3",
       2,
       3,
       1,
       5,
       4,
       6,
       "YCFX0",
       {{1, 1, "302"}, {2, 1, "303"}, {3, 1, "304"}, {3, 5, "704"}, {2, 0, "货物件数"}, {0, 5, "5"}}},
      // Two columns from a wider block: its further columns are left behind.
      {"YCFX10", 2, 1, 4, 2, 3, 3, "YCFX0", {{1, 1, "102"}, {2, 2, "203"}, {2, 0, "单件价值"}}},
      // Network: only a block exactly three columns wide is copied.
      {"XMFX2", 1, 1, 4, 6, 4, 5, "XMFX0", {{1, 1, "old"}, {3, 4, "old"}, {3, 0, "数量"}}},
      {"XMFX8", 1, 1, 3, 6, 4, 7, "XMFX0", {{1, 1, "101"}, {3, 6, "603"}, {0, 6, "6"}, {3, 0, "数量"}}},
      // 投入产出分析 4 x 7: the template keeps R + 2 = 6 data columns.
      {"YCFX6",
       1,
       1,
       7,
       4,
       7,
       5,
       "YCFX0",
       {{4, 4, "404"}, {6, 1, "106"}, {4, 0, "投入4"}, {5, 0, "最终需求量"}, {6, 0, "目前总产量"}}},
      // 马尔可夫预测 3 x 3: four data columns, the new one empty.
      {"YUZE5",
       5,
       5,
       3,
       3,
       5,
       4,
       "YUZE0",
       {{1, 1, "505"}, {3, 3, "707"}, {4, 1, ""}, {1, 0, "初始状态"}, {2, 0, "X1"}, {4, 0, "X3"}}},
      // 加权平均: a 5 x 1 block gets a second data column, a 1 x 5 block keeps five.
      {"TJFX4", 1, 1, 1, 5, 3, 6, "TJFX0", {{1, 5, "501"}, {2, 1, ""}, {1, 0, "权数"}, {2, 0, "X1"}}},
      {"TJFX4", 1, 1, 5, 1, 6, 2, "TJFX0", {{5, 1, "105"}, {1, 0, "权数"}, {5, 0, "X4"}, {0, 1, "数据1"}}},
  };
  for (const HandOffCase& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.rows) + " x " + std::to_string(c.cols));
    // Each case starts from the old 4 x 4 grid, headers empty.
    task_doc_.Resize(5, 5);
    task_doc_.Clear();
    for (int r = 1; r < 5; ++r)
      for (int cc = 1; cc < 5; ++cc) task_doc_.SetCell(cc, r, "old");
    Launch(c.item, c.col, c.row, c.cols, c.rows);
    EXPECT_EQ(task_doc_.ColCount(), c.want_cols);
    EXPECT_EQ(task_doc_.RowCount(), c.want_rows);
    EXPECT_EQ(shown_tag_, LauncherTaskCode(c.item));
    for (std::string_view g : kTaskGroupMenus) EXPECT_EQ(tb_.Menus().Visible(g), g == c.menu) << g;
    for (const CellText& k : c.cells)
      EXPECT_EQ(task_doc_.Cell(k.col, k.row), k.text) << k.col << "," << k.row;
  }
}

TEST_F(HandOffTest, NarrowLayoutsAtTheGridsLastColumnBringEmptyCells) {
  // The block touches the main grid's right edge: the columns the layout adds
  // lie outside the grid and arrive empty, over the window's old data.
  const int last = main_doc_.ColCount() - 1;
  Launch("YCFX3", last, 2, 1, 3);
  EXPECT_EQ(task_doc_.ColCount(), 4);
  EXPECT_EQ(task_doc_.RowCount(), 4);
  EXPECT_EQ(task_doc_.Cell(1, 1), "220");
  EXPECT_EQ(task_doc_.Cell(2, 1), "");
  EXPECT_EQ(task_doc_.Cell(3, 3), "");

  Launch("YCFX9", last, 1, 1, 3);
  EXPECT_EQ(task_doc_.ColCount(), 3);
  EXPECT_EQ(task_doc_.Cell(1, 3), "320");
  EXPECT_EQ(task_doc_.Cell(2, 3), "");
  EXPECT_EQ(main_doc_.ColCount(), last + 1) << "the main grid does not grow";
}

TEST_F(HandOffTest, EveryLauncherShowsItsTaskAndTheMenusFollowTheLastOne) {
  for (const TaskLauncher& l : TaskLaunchers()) {
    SCOPED_TRACE(std::string(l.item));
    Launch(l.item, 1, 1, 3, 3);
    EXPECT_EQ(shown_tag_, l.code);
    EXPECT_EQ(tb_.Tag, l.code);
  }
  // 病态方程组 shows every equation command.
  Launch("FZQJ6", 1, 1, 4, 3);
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(tb_.Menus().Visible("FZQJ" + std::to_string(i))) << i;
  EXPECT_EQ(task_doc_.Cell(1, 0), "X1系数");
  EXPECT_EQ(task_doc_.Cell(4, 0), "方程右常数");
  // 最优投资, then 线性规划: only 线性规划 is left.
  Launch("YCFX2", 1, 1, 3, 3);
  EXPECT_TRUE(tb_.Menus().Visible("YCFX2"));
  Launch("YCFX1", 1, 1, 1, 1);
  EXPECT_TRUE(tb_.Menus().Visible("YCFX1"));
  EXPECT_FALSE(tb_.Menus().Visible("YCFX2"));
  EXPECT_TRUE(tb_.Menus().Visible("SZCLI0"));
}

TEST_F(HandOffTest, EveryShowTakesTheMainWindowsDecimals) {
  EXPECT_EQ(tb_.DecimalPlaces(), 4) << "copied at creation";
  wb_.DecimalPlaces = 7;
  Launch("FZQJ2", 1, 1, 3, 2);
  EXPECT_EQ(shown_decimals_, 7);
  // The settings dialog writes both; the main window's value wins at the next show.
  tb_.SetDecimalPlaces(2);
  wb_.DecimalPlaces = 3;
  Launch("FZQJ2", 1, 1, 3, 2);
  EXPECT_EQ(tb_.DecimalPlaces(), 3);
}

TEST_F(HandOffTest, WithoutTheWindowALauncherOnlyReadsTheSelection) {
  GridDocument other_doc;
  FixedGridReadings other_sel;
  other_sel.rect = {5, 6, 3, 2};  // a rectangle whose corners come reversed
  Workbench other(other_doc, other_sel);
  EXPECT_EQ(TaskBench::Of(other), nullptr);
  EXPECT_TRUE(other.Run("YCFX1"));
  EXPECT_EQ((Block{other.SelRow1, other.SelCol1, other.SelRow2, other.SelCol2}), (Block{1, 2, 6, 5}));
  EXPECT_TRUE(ui_.Verify());
}

// --- the command frame -------------------------------------------------------------

// A window command in the shape the analysis commands take: whole grid,
// shape check, read, status, routine, report.
void SumRowsClick(TaskBench& tb) {
  const int R = tb.DataRows(), C = tb.DataCols();
  if (R < 1 || C < 2) {
    Ui().ShowMessage(kNoDataMessage);
    return;
  }
  const arrays a = tb.ReadMatrix();
  tb.BeginComputing("FZQJ5");
  std::vector<double> sums(R + 1);
  for (int i = 1; i <= R; ++i)
    for (int j = 1; j <= C; ++j) sums[i] += a[i][j];
  tb.EndComputing();
  ResultReport& r = tb.NewResultReport(R + 2, 3, "行和");
  for (int i = 1; i <= R; ++i) {
    r.Set(1, i + 1, "行" + std::to_string(i));
    r.SetValue(2, i + 1, sums[i] / 3);
  }
  tb.ShowResultReport();
}

TEST_F(HandOffTest, FrameReadsTheWholeGridAndReportsWithTheWindowsDecimals) {
  task_doc_.Resize(3, 3);
  task_doc_.Clear();
  task_doc_.SetCell(1, 0, "caption");  // row 0 and column 0 are not data
  task_doc_.SetCell(0, 1, "99");
  task_doc_.SetCell(1, 1, "1");
  task_doc_.SetCell(2, 1, " 2.5 ");
  task_doc_.SetCell(1, 2, "");  // empty reads as 0
  task_doc_.SetCell(2, 2, "-4");
  tb_.SetDecimalPlaces(3);
  wb_.DecimalPlaces = 9;  // the main window's decimals do not apply here

  ASSERT_TRUE(tb_.Run("TestSumRows"));
  const ResultReport& r = tb_.CurrentResultReport();
  EXPECT_EQ(r.Cell(1, 1), "行和");
  EXPECT_EQ(r.Cell(2, 2), "1.167");  // 3.5 / 3, three decimals, not rounded to a whole number
  EXPECT_EQ(r.Cell(2, 3), "-1.333");
  EXPECT_EQ(tb_.Status().Text(1), "线性方程组");
  EXPECT_EQ(tb_.Status().Text(3), "计算结束！");
  EXPECT_EQ(tb_.Status().Text(5), "0");
  // The report reached the program's result window; the main status bar is untouched.
  EXPECT_EQ(wb_.ResultReportsShown(), 1);
  EXPECT_EQ(wb_.CurrentResultReport().Cell(2, 2), "1.167");
  EXPECT_EQ(wb_.Status().Text(1), "");

  tb_.SetDecimalPlaces(0);
  ASSERT_TRUE(tb_.Run("TestSumRows"));
  EXPECT_EQ(tb_.CurrentResultReport().Cell(2, 2), "1");
}

TEST_F(HandOffTest, FrameFailuresLeaveNoReport) {
  // Shape check failed: the message, no status change.
  task_doc_.Resize(2, 3);
  ui_.ExpectMessage(std::string(kNoDataMessage), std::string(kAppTitle));
  EXPECT_TRUE(tb_.Run("TestSumRows"));
  EXPECT_EQ(tb_.Status().Text(3), "");

  // A cell that is not a number ends the command with the conversion error.
  task_doc_.Resize(3, 3);
  task_doc_.Clear();
  task_doc_.SetCell(2, 2, "abc");
  std::string message;
  try {
    StrToFloat("abc");
  } catch (const ConversionError& e) {
    message = e.what();
  }
  ui_.ExpectError(message);
  EXPECT_FALSE(tb_.Run("TestSumRows"));
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(wb_.ResultReportsShown(), 0);
  EXPECT_TRUE(tb_.Run("NoSuchItem"));
}

TEST_F(HandOffTest, WindowSelectionIsItsOwn) {
  task_sel_.rect = {4, 5, 2, 3};  // corners reversed: columns 1..4, rows 2..5
  main_sel_.rect = {7, 7, 8, 8};
  wb_.SelectBlock();
  EXPECT_EQ(tb_.SelectTaskBlock(), (Block{2, 1, 5, 4}));
  EXPECT_EQ((Block{tb_.TaskSelRow1, tb_.TaskSelCol1, tb_.TaskSelRow2, tb_.TaskSelCol2}), (Block{2, 1, 5, 4}));
  tb_.VqGrid1MouseDown({3, 9});
  tb_.VqGrid1MouseUp({1, 2});
  EXPECT_EQ((Block{tb_.TaskSelRow1, tb_.TaskSelCol1, tb_.TaskSelRow2, tb_.TaskSelCol2}), (Block{9, 3, 2, 1}));
  EXPECT_EQ((Block{wb_.SelRow1, wb_.SelCol1, wb_.SelRow2, wb_.SelCol2}), (Block{7, 7, 7, 7}));
}

}  // namespace
}  // namespace numora
