// The computation window in the program's window set, offscreen: created at
// start-up, reached from the main window's menus, its menus and status bar
// following its task.
#include "computewin/task_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "computewin/handoff_commands.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "platform/grid_view.h"
#include "platform/scripted_ui.h"
#include "tests/support/test_program_folder.h"

namespace numora {
namespace {

// Leaves the program windows to the tests: a ProgramWindows local to the test body is built after
// the bindings made here and goes away before folder_, installed_ and ui_.
class TaskWindowTest : public ::testing::Test {
 protected:
  TaskWindowTest() : installed_(ui_) {
    BindCommands(MainWindowCommands());
    BindCommands(HandOffCommands());
    BindTaskCommands(TaskWindowCommands());
    BindWindowFactories(TaskWindowFactories());
  }

  ScriptedUi ui_;
  ScopedUi installed_;
  TestProgramFolder folder_{"numora_taskwin_", "[日积月累]\n显示=1\n"};
};

TEST_F(TaskWindowTest, CreatedAtStartAfterTheFunctionWindow) {
  ProgramWindows windows;
  const auto& created = windows.Created();
  const auto at =
      std::find_if(created.begin(), created.end(), [](QWidget* w) { return w->objectName() == "FrmHTY"; });
  // This check is fatal because at is dereferenced next, and at + 1 starts the loop below.
  ASSERT_NE(at, created.end());
  auto* frm = qobject_cast<TFrmHTY*>(*at);
  ASSERT_NE(frm, nullptr);
  EXPECT_EQ(windows.Main().Bench().Window("FrmHTY"), frm);
  EXPECT_EQ(frm->windowTitle(), "单独计算窗口");
  EXPECT_EQ(frm->geometry().size(), QSize(827, 611));
  for (auto it = at + 1; it != created.end(); ++it)
    EXPECT_NE((*it)->objectName(), "FrmHSFC") << "the function window comes first";
  // Three routes must lead to one window: the list of created windows, the main bench's lookup by
  // name, and TaskBench::Of.
  EXPECT_EQ(TaskBench::Of(windows.Main().Bench()), &frm->Bench());
  EXPECT_EQ(frm->Document().ColCount(), 21);
  EXPECT_EQ(frm->Document().RowCount(), 41);
  EXPECT_EQ(frm->StatusPanel(0)->text(), "项目：");
  EXPECT_EQ(frm->StatusPanel(4)->text(), "计算所用时间(s)：");
}

TEST_F(TaskWindowTest, MainMenuCommandHandsTheBlockOverAndTheWindowShowsItsTask) {
  ProgramWindows windows;
  TForm1& form = windows.Main();
  auto* frm = qobject_cast<TFrmHTY*>(form.Bench().Window("FrmHTY"));
  ASSERT_NE(frm, nullptr);
  for (int r = 1; r <= 5; ++r) form.Document().SetCell(2, r, std::to_string(r));
  form.VqGrid1->SetSelectionRect({2, 1, 3, 6});  // 5 x 1 from column 2

  bool checked = false;
  // The handler runs while the window is up, inside the trigger further down, so it sees the menus
  // and template already set for the task. It sets checked near its end, which proves that the
  // body ran.
  ui_.ExpectModal("FrmHTY", [&](QWidget* w) {
    EXPECT_EQ(w, frm);
    EXPECT_EQ(frm->Bench().Tag, 12030);
    EXPECT_TRUE(frm->Action("YCFX0Action")->isVisible());
    for (const char* hidden : {"FZQJ0Action", "HGFX0Action", "TJFX0Action", "YUZE0Action", "XMFX0Action"})
      EXPECT_FALSE(frm->Action(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(frm->Action("YCFX3")->isVisible());
    EXPECT_FALSE(frm->Action("YCFX1")->isVisible());
    EXPECT_TRUE(frm->Action("SZCLI0Action")->isVisible());
    // The grid shows the template's captions as its headers.
    EXPECT_EQ(frm->VqGrid1->model()->headerData(1, Qt::Horizontal).toString(), "货物件数");
    EXPECT_EQ(frm->VqGrid1->model()->columnCount(), 3);
    // Five handed cells give five model rows: the caption row is shown as a header and not
    // counted.
    EXPECT_EQ(frm->VqGrid1->model()->rowCount(), 5);
    // 退出 closes this window only.
    frm->Action("file14")->trigger();
    checked = true;
    return 0;
  });
  form.Action("YCFX3")->trigger();
  EXPECT_TRUE(ui_.Verify());
  EXPECT_TRUE(checked);
  // Column 2 of the main grid arrives as column 1 here, so the last value, 5, is in row 5. The
  // window is closed but not destroyed, so its grid can still be read.
  EXPECT_EQ(frm->Document().Cell(1, 5), "5");
  EXPECT_EQ(frm->Document().Cell(2, 5), "");

  // The next task brings its own menu back.
  ui_.ExpectModal("FrmHTY", [&](QWidget*) {
    // The same frm serves the second task, so the menu shown for the first has to be hidden again.
    EXPECT_TRUE(frm->Action("XMFX0Action")->isVisible());
    EXPECT_FALSE(frm->Action("YCFX0Action")->isVisible());
    return 0;
  });
  form.Action("XMFX5")->trigger();
  EXPECT_TRUE(ui_.Verify());
}

}  // namespace
}  // namespace numora
