// The computation window's document commands, offscreen in the program's
// window set: each acts on the window's own grid, corners and status bar,
// never on the main window's.
#include "computewin/task_grid_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "computewin/task_codes.h"
#include "computewin/task_window.h"
#include "core/grid_edit_bindings.h"
#include "core/grid_edit_commands.h"
#include "core/info_windows.h"
#include "core/main_window.h"
#include "core/parameter_dialog_windows.h"
#include "core/startup.h"
#include "core/table_file.h"
#include "platform/grid_view.h"
#include "platform/scripted_ui.h"
#include "tests/support/test_program_folder.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::vector<std::string>>;

// Builds the bound program windows for each test and finds FrmHTY through the main window's bench.
// Tests load its grid with Task, queue the expected dialogs on ui_ and fire menu items with
// Trigger. The member order matters: installed_ takes ui_, and both must outlive windows_.
class TaskGridCommandsTest : public ::testing::Test {
 protected:
  TaskGridCommandsTest() : installed_(ui_) {
    BindCommands(MainWindowCommands());
    BindCommands(GridEditCommands());
    BindTaskCommands(TaskWindowCommands());
    BindTaskCommands(TaskGridCommands());
    BindWindowFactories(ParameterDialogFactories());
    BindWindowFactories(InfoWindowFactories());
    BindWindowFactories(TaskWindowFactories());
    windows_ = std::make_unique<ProgramWindows>();
    form_ = &windows_->Main();
    frm_ = qobject_cast<TFrmHTY*>(form_->Bench().Window("FrmHTY"));
  }
  ~TaskGridCommandsTest() override { windows_.reset(); }

  void SetUp() override {
    ASSERT_NE(frm_, nullptr);
    // The same texts in both grids, so a command on the wrong grid shows.
    Fill(form_->Document(), {{"m1", "m2", "m3"}, {"m4", "m5", "m6"}});
  }

  // Cell addresses are (column, row), the reverse of rows[i][j], and row 0 and column 0 hold
  // captions. So rows[0][0] goes to cell (1, 1) and rows[1][2] to cell (3, 2).
  static void Fill(GridDocument& grid, const Texts& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j)
        grid.SetCell(static_cast<int>(j) + 1, static_cast<int>(i) + 1, rows[i][j]);
  }
  static Texts Cells(const GridDocument& grid, int rows, int cols) {
    Texts t(rows, std::vector<std::string>(cols));
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) t[i][j] = grid.Cell(j + 1, i + 1);
    return t;
  }
  // The window's grid sized to `rows` under the task's template.
  void Task(int code, const Texts& rows) {
    // rows must not be empty, since rows[0] gives the width. The extra row and column are for
    // captions: 2 x 3 texts need 3 rows and 4 columns. The tag is set before the template is
    // applied, because the template follows the task code.
    GridDocument& grid = frm_->Document();
    grid.Clear();
    grid.Resize(static_cast<int>(rows[0].size()) + 1, static_cast<int>(rows.size()) + 1);
    Fill(grid, rows);
    frm_->Bench().Tag = code;
    frm_->Bench().ApplyTaskTemplate();
  }
  // Expected dialogs have to be queued before this call, since Verify checks them as soon as the
  // action returns. A missing action ends only this helper, not the calling test.
  void Trigger(const char* item) {
    QAction* action = frm_->Action(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
    EXPECT_TRUE(ui_.Verify()) << item;
  }
  void ExpectMainUntouched() {
    EXPECT_EQ(Cells(form_->Document(), 2, 3), (Texts{{"m1", "m2", "m3"}, {"m4", "m5", "m6"}}));
    EXPECT_EQ(form_->Document().RowCount(), 41);
    EXPECT_EQ(form_->Document().ColCount(), 21);
  }
  std::string RowCaptions() const {
    std::string s;
    for (int r = 1; r < frm_->Document().RowCount(); ++r) s += frm_->Document().Cell(0, r) + ";";
    return s;
  }

  ScriptedUi ui_;
  ScopedUi installed_;
  TestProgramFolder folder_{"numora_taskgrid_", "[日积月累]\n显示=0\n"};
  std::unique_ptr<ProgramWindows> windows_;
  TForm1* form_ = nullptr;
  TFrmHTY* frm_ = nullptr;
};

TEST_F(TaskGridCommandsTest, OpenSizesToTheDataUnderTheTemplateAndSaveWritesTheWindowGrid) {
  // The grid starts with one data cell, so the size checked after opening must come from the file:
  // three lines of two numbers, plus the caption row and column, give 4 x 3.
  Task(TaskMultipleRegression, {{"old"}});
  const fs::path in = folder_ / "in.TXT", out = folder_ / "out.TXT";
  std::ofstream(in, std::ios::binary) << "1\t2\r\n3\t4\r\n5\t6\r\n";
  ui_.ExpectOpenFile(in.string());
  Trigger("file2");
  const GridDocument& grid = frm_->Document();
  EXPECT_EQ(grid.RowCount(), 4);  // the main window's Open would make it 41 x 21
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(Cells(grid, 3, 2), (Texts{{"1", "2"}, {"3", "4"}, {"5", "6"}}));
  EXPECT_EQ(grid.Cell(1, 0), "X1");
  EXPECT_EQ(grid.Cell(2, 0), "Y");
  EXPECT_EQ(RowCaptions(), "数据1;数据2;数据3;");

  ui_.ExpectSaveFile(out.string());
  Trigger("btnSaveProject");
  std::ifstream saved(out, std::ios::binary);
  std::stringstream bytes;
  bytes << saved.rdbuf();
  EXPECT_EQ(bytes.str(), TableFileBytes(grid));
  EXPECT_NE(bytes.str().find("5\t6"), std::string::npos);
  ExpectMainUntouched();
}

TEST_F(TaskGridCommandsTest, ClipboardCommandsUseTheWindowSelection) {
  Task(TaskGaussElimination, {{"x", "y", ""}, {"", "", ""}, {"", "", ""}});
  // The rectangle is left, top, right, bottom with the last two exclusive: {1, 1, 3, 2} is columns
  // 1 and 2 of row 1. The main window selects m4 to m6, so an m on the clipboard would come from
  // the wrong grid.
  frm_->VqGrid1->SetSelectionRect({1, 1, 3, 2});
  form_->VqGrid1->SetSelectionRect({1, 2, 4, 3});
  Trigger("view2");
  const std::string copied = ui_.ClipboardText();
  EXPECT_NE(copied.find("x\ty"), std::string::npos) << copied;
  EXPECT_EQ(copied.find('m'), std::string::npos) << copied;

  // Selects the single cell in column 2, row 3. The copied 1 x 2 block starts there and runs past
  // the selection into column 3.
  frm_->VqGrid1->SetSelectionRect({2, 3, 3, 4});
  Trigger("pup3");  // the pop-up's paste
  EXPECT_EQ(Cells(frm_->Document(), 3, 3), (Texts{{"x", "y", ""}, {"", "", ""}, {"", "x", "y"}}));

  frm_->VqGrid1->SetSelectionRect({1, 1, 3, 2});
  Trigger("ToolButton2");  // the tool bar's cut
  EXPECT_EQ(Cells(frm_->Document(), 1, 3), (Texts{{"", "", ""}}));

  // 清空 asks about the window's selection and empties it.
  frm_->VqGrid1->SetSelectionRect({2, 3, 4, 4});
  ui_.ExpectConfirm(std::string(kGridClearSelectionQuestion), std::string(kGridClearCaption), MsgResult::Yes);
  Trigger("view11");
  EXPECT_EQ(Cells(frm_->Document(), 3, 3), (Texts{{"", "", ""}, {"", "", ""}, {"", "", ""}}));
  // These corners are inclusive and row first: rectangle {2, 3, 4, 4} becomes row 3 to 3, columns
  // 2 to 3.
  EXPECT_EQ((Block{frm_->Bench().TaskSelRow1, frm_->Bench().TaskSelCol1, frm_->Bench().TaskSelRow2,
                   frm_->Bench().TaskSelCol2}),
            (Block{3, 2, 3, 3}));
  ExpectMainUntouched();
}

TEST_F(TaskGridCommandsTest, InsertAndDeleteRowsKeepTheTemplate) {
  Task(TaskGaussElimination, {{"1", "1", "2"}, {"2", "2", "4"}, {"3", "3", "6"}});
  // The current cell is column 1, row 2, and the blank row goes in above it: old rows 2 and 3
  // become 3 and 4, and the captions are numbered afresh.
  frm_->VqGrid1->SetCurrentCell({1, 2});
  ui_.ExpectInput("插入行", std::string(kMainInsertRowsPrompt), "1", "1");
  Trigger("view5");
  EXPECT_EQ(Cells(frm_->Document(), 4, 1), (Texts{{"1"}, {""}, {"2"}, {"3"}}));
  EXPECT_EQ(RowCaptions(), "方程1;方程2;方程3;方程4;");

  // A drag over rows 3 and 4 of this window; the main window's last drag
  // and selection are elsewhere.
  form_->Bench().VqGrid1MouseDown({1, 1});
  form_->Bench().VqGrid1MouseUp({2, 1});
  form_->VqGrid1->SetSelectionRect({1, 1, 3, 2});
  frm_->Bench().VqGrid1MouseDown({2, 3});
  frm_->Bench().VqGrid1MouseUp({1, 4});
  frm_->VqGrid1->SetSelectionRect({1, 3, 3, 5});
  // Before the deletion the first column reads 1, blank, 2, 3. Taking out rows 3 and 4 leaves 1
  // and blank; the main window's corners would have named row 1 instead.
  Trigger("pup7");
  EXPECT_EQ(Cells(frm_->Document(), 2, 1), (Texts{{"1"}, {""}}));
  EXPECT_EQ(RowCaptions(), "方程1;方程2;");
  EXPECT_EQ(frm_->Document().Cell(3, 0), "方程右常数");
  ExpectMainUntouched();
}

TEST_F(TaskGridCommandsTest, InsertingAColumnUnderTheMarkovTemplateKeepsItSquare) {
  Task(TaskMarkovForecast, {{"1", "0.5", "0.5"}, {"0", "0.2", "0.8"}});
  frm_->VqGrid1->SetCurrentCell({2, 1});
  ui_.ExpectInput("插入列", std::string(kMainInsertColsPrompt), "1", "1");
  // Two data rows mean two states, so the width is the caption column, the start state, X1 and X2,
  // which makes 4. The inserted column would make it 5.
  Trigger("view6");
  EXPECT_EQ(frm_->Document().ColCount(), 4);  // the template ties the columns to the rows again
  EXPECT_EQ(frm_->Document().Cell(1, 0), "初始状态");
  EXPECT_EQ(frm_->Document().Cell(3, 0), "X2");
}

TEST_F(TaskGridCommandsTest, RowsAndColumnsDialogStartsFromTheWindowGridAndKeepsTheTemplate) {
  Task(TaskWeightedMean, {{"1", "2"}, {"1", "4"}});
  ui_.ExpectModal("FrmHL", [](QWidget* w) {
    auto* d = static_cast<TFrmHL*>(w);
    // Two by two is the window grid without its captions; the main grid would give 40 and 20.
    // Edit1 counts rows and Edit2 columns.
    EXPECT_EQ(d->State().Edit1, "2");
    EXPECT_EQ(d->State().Edit2, "2");
    d->State().Edit1 = "4";
    d->State().Edit2 = "1";
    return 0;
  });
  Trigger("ToolButton6");
  // One data column asked for; the weighted-mean template keeps two.
  EXPECT_EQ(frm_->Document().RowCount(), 5);
  EXPECT_EQ(frm_->Document().ColCount(), 3);
  EXPECT_EQ(frm_->Document().Cell(1, 0), "权数");
  EXPECT_EQ(frm_->Document().Cell(2, 0), "X1");
  EXPECT_EQ(RowCaptions(), "数据1;数据2;数据3;数据4;");
  ExpectMainUntouched();
}

TEST_F(TaskGridCommandsTest, BlockSortsRunTheOtherWayRound) {
  // Under the same item names the two windows sort in opposite directions: here SZCLI13 puts the
  // largest first and SZCLI14 the smallest. The main grid gets the same numbers and selection, so
  // a sort of the wrong grid would show.
  Task(TaskWeightedMean, {{"3", "1", "2"}, {"", "", ""}});
  Fill(form_->Document(), {{"3", "1", "2"}});
  form_->VqGrid1->SetSelectionRect({1, 1, 4, 2});
  frm_->VqGrid1->SetSelectionRect({1, 1, 4, 2});
  Trigger("SZCLI13");  // 数据顺排序
  EXPECT_EQ(Cells(frm_->Document(), 1, 3), (Texts{{"3", "2", "1"}}));
  EXPECT_EQ(frm_->StatusPanel(3)->text(), "计算结束！");
  Trigger("SZCLI14");  // 数据逆排序
  EXPECT_EQ(Cells(frm_->Document(), 1, 3), (Texts{{"1", "2", "3"}}));
  EXPECT_EQ(Cells(form_->Document(), 1, 3), (Texts{{"3", "1", "2"}}));
  EXPECT_EQ(form_->Bench().Status().Text(3), "");
  EXPECT_EQ((Block{frm_->Bench().TaskSelRow1, frm_->Bench().TaskSelCol1, frm_->Bench().TaskSelRow2,
                   frm_->Bench().TaskSelCol2}),
            (Block{1, 1, 1, 3}));

  // The cells' own texts move; equal values keep the order they stood in.
  Fill(frm_->Document(), {{"1.0", "12345678901234567890", "1"}});
  // 1.0 and 1 are equal in value but differ as text, so their order shows that ties stay put in
  // both directions. The 20-digit number would not survive a round trip through a 64-bit real.
  frm_->VqGrid1->SetSelectionRect({1, 1, 4, 2});
  Trigger("SZCLI13");
  EXPECT_EQ(Cells(frm_->Document(), 1, 3), (Texts{{"12345678901234567890", "1.0", "1"}}));
  Trigger("SZCLI14");
  EXPECT_EQ(Cells(frm_->Document(), 1, 3), (Texts{{"1.0", "1", "12345678901234567890"}}));

  // One cell: the common message, nothing sorted.
  frm_->VqGrid1->SetSelectionRect({1, 1, 2, 2});
  ui_.ExpectMessage(std::string(kNoSelectionMessage), "Numora");
  Trigger("SZCLI13");
}

TEST_F(TaskGridCommandsTest, RandomNumbersFillTheDataAreaForASmallSelection) {
  Task(TaskGaussElimination, {{"a", "b", "c"}, {"d", "e", "f"}});
  // Queues one visit to the random-number dialog. Equal bounds in Edit3 and Edit4 leave one
  // possible integer, which makes a random fill checkable. value is captured by copy because the
  // inner handler runs after this lambda has returned.
  const auto integers = [this](const char* value) {
    ui_.ExpectModal("FrmSZCL", [value](QWidget* w) {
      auto* d = static_cast<TFrmSZCL*>(w);
      d->FormShow();
      d->State().RadioButton3 = true;
      d->State().Edit3 = value;
      d->State().Edit4 = value;
      d->State().OkClick();
      return 0;
    });
  };
  frm_->VqGrid1->SetSelectionRect({2, 1, 4, 2});  // 1 x 2 cells
  integers("5");
  Trigger("SZCLI9");
  EXPECT_EQ(Cells(frm_->Document(), 2, 3), (Texts{{"5", "5", "5"}, {"5", "5", "5"}}));
  EXPECT_EQ(frm_->Document().Cell(1, 0), "X1系数");
  // The whole area was filled, yet the recorded corners are still those of the 1 x 2 selection:
  // row 1, columns 2 to 3.
  EXPECT_EQ((Block{frm_->Bench().TaskSelRow1, frm_->Bench().TaskSelCol1, frm_->Bench().TaskSelRow2,
                   frm_->Bench().TaskSelCol2}),
            (Block{1, 2, 1, 3}));

  frm_->VqGrid1->SetSelectionRect({2, 1, 4, 3});  // 2 x 2 cells
  integers("7");
  Trigger("SZCLI9");
  EXPECT_EQ(Cells(frm_->Document(), 2, 3), (Texts{{"5", "7", "7"}, {"5", "7", "7"}}));

  // Decimals are formatted with the window's places, not the main window's.
  frm_->Bench().SetDecimalPlaces(2);
  form_->Bench().DecimalPlaces = 8;
  ui_.ExpectModal("FrmSZCL", [](QWidget* w) {
    auto* d = static_cast<TFrmSZCL*>(w);
    d->FormShow();
    d->State().RadioButton3 = false;
    d->State().RadioButton4 = true;
    d->State().OkClick();
    return 0;
  });
  Trigger("SZCLI9");
  // The 2 x 2 selection still stands, so columns 2 and 3 hold the new numbers. They are random,
  // hence a bound on length: two places allow 4 characters, while 8 places could give 10.
  for (int col = 2; col <= 3; ++col) {
    const std::string& text = frm_->Document().Cell(col, 1);
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), 4u) << text;  // "0.xx" at most
  }
  EXPECT_EQ(frm_->Document().Cell(1, 1), "5");
  ExpectMainUntouched();
}

TEST_F(TaskGridCommandsTest, TransposeUsesTheWindowsMouseCorners) {
  Task(TaskGaussElimination, {{"p", "q", ""}, {"", "", ""}, {"", "", ""}});
  form_->Bench().VqGrid1MouseDown({1, 1});
  form_->Bench().VqGrid1MouseUp({3, 2});
  // The corners arrive as column 2, then column 1, and still name the block p q in row 1. It
  // becomes p over q in column 1, starting from the block's top left cell. No selection is set
  // here: the mouse corners alone name the block.
  frm_->Bench().VqGrid1MouseDown({2, 1});  // dragged right to left
  frm_->Bench().VqGrid1MouseUp({1, 1});
  Trigger("SZCLI1");
  EXPECT_EQ(Cells(frm_->Document(), 3, 3), (Texts{{"p", "", ""}, {"q", "", ""}, {"", "", ""}}));
  ExpectMainUntouched();
}

TEST_F(TaskGridCommandsTest, HelpAndSystemItems) {
  ui_.ExpectModal("FrmXieYi");
  Trigger("HELP3");        // "说明" shows the main window's statement window
  Trigger("ToolButton9");  // "帮助" has no command here
  ui_.ExpectModal("FrmXTSZ");
  Trigger("SXGJ3");
}

}  // namespace
}  // namespace numora
