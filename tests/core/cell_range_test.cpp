// Numbers a command cannot hold in the precision it computes in, run through
// the whole program's bindings: the main window's commands that compute in
// 64-bit reals and the computation window's 64-bit and 32-bit reads refuse
// them with the conversion error, show no report and leave the grid as it
// was; a command that computes in 80-bit reals still takes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/data_processing_commands.h"
#include "computewin/task_bench.h"
#include "computewin/task_window.h"
#include "core/main_window.h"
#include "app/program_bindings.h"
#include "core/startup.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/grid_view.h"
#include "platform/number_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/test_program_folder.h"

namespace numora {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class CellRangeTest : public ::testing::Test {
 protected:
  CellRangeTest() : installed_(ui_), folder_("numora_cell_range_") {
    BindProgram();
    windows_ = std::make_unique<ProgramWindows>();
  }

  Workbench& Main() { return windows_->Main().Bench(); }
  GridDocument& Grid() { return windows_->Main().Document(); }

  // The rows written from row 1, column 1 of the main grid and selected.
  void Select(const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j)
        Grid().SetCell(static_cast<int>(j) + 1, static_cast<int>(i) + 1, rows[i][j]);
    windows_->Main().VqGrid1->SetSelectionRect(
        {1, 1, static_cast<int>(rows[0].size()) + 1, static_cast<int>(rows.size()) + 1});
  }

  Rows Texts(const GridDocument& grid, int rows, int cols) {
    Rows out(rows, std::vector<std::string>(cols));
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) out[i][j] = grid.Cell(j + 1, i + 1);
    return out;
  }

  // The computation window's grid holding exactly these rows.
  TaskBench& Task(const Rows& rows) {
    TaskBench& tb = *TaskBench::Of(Main());
    GridDocument& grid = tb.Document();
    grid.Clear();
    grid.Resize(static_cast<int>(rows[0].size()) + 1, static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j)
        grid.SetCell(static_cast<int>(j) + 1, static_cast<int>(i) + 1, rows[i][j]);
    return tb;
  }

  ScriptedUi ui_;
  ScopedUi installed_;
  TestProgramFolder folder_;
  std::unique_ptr<ProgramWindows> windows_;
};

TEST_F(CellRangeTest, MainWindowCommandsRefuseWhatA64BitRealCannotHold) {
  const struct {
    const char* item;
    Rows cells;
    const char* refused;  // the first cell read that does not fit
  } cases[] = {
      {"SZCLI13", {{"3"}, {"1e400"}, {"-1e400"}, {"2"}}, "1e400"},  // 数据顺排序
      {"SZCLI14", {{"3", "-1e400"}, {"1", "2"}}, "-1e400"},         // 数据逆排序
      {"TJFX2", {{"1e400"}, {"1"}}, "1e400"},                       // 数据标准化: sum would be INF
      {"TJFX2", {{"1"}, {"1E-400"}}, "1E-400"},                     // not 0, but 0 as a 64-bit real
      {"TJFX1", {{"1"}, {"1E-5000"}}, "1E-5000"},                   // not 0, but 0 even in 80 bits
      {"JZJS3", {{"1", "2"}, {"3", "1.8e308"}}, "1.8e308"},         // just beyond the largest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Grid().Clear();
    Select(c.cells);
    const int rows = static_cast<int>(c.cells.size()), cols = static_cast<int>(c.cells[0].size());
    const Rows before = Texts(Grid(), rows, cols);
    const int reports = Main().ResultReportsShown() + Main().TextReportsShown();
    ui_.ExpectError(InvalidFloatMessage(c.refused));
    EXPECT_FALSE(Main().Run(c.item));
    EXPECT_TRUE(ui_.Verify());
    EXPECT_EQ(Texts(Grid(), rows, cols), before);
    EXPECT_EQ(Main().ResultReportsShown() + Main().TextReportsShown(), reports);
  }
}

// The sorts move the cells' own texts: numbers of 16 to 20 digits and the
// edges of the 64-bit range come back as they were typed, never as 15-digit
// text, in the main window and in the computation window.
TEST_F(CellRangeTest, NumbersAtTheEdgesOfThe64BitRangeAreSortedAsTyped) {
  const Rows edges = {{"1.7976931348623157e308"}, {"-4.9e-324"}, {"2.2250738585072014E-308"}, {"0"}};
  const Rows edges_up = {{"-4.9e-324"}, {"0"}, {"2.2250738585072014E-308"}, {"1.7976931348623157e308"}};
  const Rows digits = {{"110101199003077777"}, {"0.30000000000000004"}, {"1.0000000000000002"},
                       {"12345678901234567890"}};
  const Rows digits_up = {{"0.30000000000000004"}, {"1.0000000000000002"}, {"110101199003077777"},
                          {"12345678901234567890"}};
  const auto reversed = [](Rows rows) {
    std::reverse(rows.begin(), rows.end());
    return rows;
  };
  const struct {
    bool task;  // the computation window's command of that name
    const char* item;
    Rows cells;
    Rows sorted;
  } cases[] = {
      {false, "SZCLI13", edges, edges_up},           {false, "SZCLI13", digits, digits_up},
      {false, "SZCLI14", digits, reversed(digits_up)}, {true, "SZCLI13", edges, reversed(edges_up)},
      {true, "SZCLI14", digits, digits_up},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.task ? "task " : "main ") + c.item);
    if (c.task) {
      TaskBench& tb = Task(c.cells);
      static_cast<TFrmHTY*>(tb.Window())->VqGrid1->SetSelectionRect({1, 1, 2, 5});
      EXPECT_TRUE(tb.Run(c.item));
      EXPECT_EQ(Texts(tb.Document(), 4, 1), c.sorted);
    } else {
      Grid().Clear();
      Select(c.cells);
      EXPECT_TRUE(Main().Run(c.item));
      EXPECT_EQ(Texts(Grid(), 4, 1), c.sorted);
    }
  }
  // The row sort by its first column moves the second column's text too.
  Grid().Clear();
  Select({{"4", "110101199003077777"}, {"1", "1.7976931348623157e308"}});
  Main().SelRow1 = Main().SelCol1 = 1;  // the mouse corners of the drag
  Main().SelRow2 = Main().SelCol2 = 2;
  ui_.ExpectMessage(std::string(kRowSortQuestion), std::string(kRowSortQuestionCaption), MsgResult::Yes);
  ui_.ExpectInput(std::string(kRowSortKeyCaption), std::string(kRowSortKeyPrompt), "1", "1");
  EXPECT_TRUE(Main().Run("SZCLI12"));
  EXPECT_EQ(Texts(Grid(), 2, 2), (Rows{{"1", "1.7976931348623157e308"}, {"4", "110101199003077777"}}));
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(CellRangeTest, ComputationWindowRefusesWhatItsRealsCannotHold) {
  const struct {
    const char* item;
    Rows cells;
    const char* refused;
  } cases[] = {
      // Arc lengths are 32-bit reals: beyond their range, or too small to be
      // anything but 0 (the arc would vanish).
      {"XMFX2", {{"1", "2", "1e39"}, {"2", "3", "1"}}, "1e39"},
      {"XMFX3", {{"1", "2", "1"}, {"2", "3", "1e-50"}}, "1e-50"},
      {"XMFX8", {{"1", "2", "-4e38"}, {"2", "3", "1"}, {"3", "1", "1"}}, "-4e38"},
      // Gauss elimination works in 64-bit reals.
      {"FZQJ1", {{"1", "0", "1"}, {"0", "1", "2e400"}}, "2e400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    TaskBench& tb = Task(c.cells);
    const Rows before = Texts(tb.Document(), static_cast<int>(c.cells.size()), 3);
    const int reports = Main().ResultReportsShown() + Main().TextReportsShown();
    ui_.ExpectError(InvalidFloatMessage(c.refused));
    EXPECT_FALSE(tb.Run(c.item));
    EXPECT_TRUE(ui_.Verify());
    EXPECT_EQ(Texts(tb.Document(), static_cast<int>(c.cells.size()), 3), before);
    EXPECT_EQ(Main().ResultReportsShown() + Main().TextReportsShown(), reports);
  }
}

TEST_F(CellRangeTest, ArcLengthsWithinThe32BitRangeStillCount) {
  TaskBench& tb = Task({{"1", "2", "3e38"}, {"2", "3", "1e-40"}, {"1", "3", "5"}});
  const int reports = Main().TextReportsShown();
  EXPECT_TRUE(tb.Run("XMFX3"));
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(Main().TextReportsShown(), reports + 1);
}

}  // namespace
}  // namespace numora
