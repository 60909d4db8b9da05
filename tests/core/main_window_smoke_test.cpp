// Starts the program's window set offscreen and looks at what a user sees.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "core/main_menu_table.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "core/startup_settings.h"
#include "core/tip_window.h"
#include "core/tips.h"
#include "platform/grid_view.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"
#include "platform/qt_text.h"
#include "platform/scripted_ui.h"
#include "tests/support/test_program_folder.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

// The first-start test expects this message. The other program tests put the library into the
// folder first, so that it does not come up.
const std::string kNoLp = "没有找到LP.dll文件，有些软件无法计算！";

class ProgramTest : public ::testing::Test {
 protected:
  // The folder starts without LP.dll: the tests put it there when they want it.
  ProgramTest() : installed_(ui_), folder_("numora_start_") {
    // Has to happen before a test builds its ProgramWindows, so each test creates the windows
    // itself after preparing the folder.
    BindCommands(MainWindowCommands());
    // Removing a file that is not there is no error for fs::remove, so this works whether or not
    // the folder came with the library.
    fs::remove(folder_ / "LP.dll");
  }

  std::string IniPath() const { return (folder_ / "MyINI").string(); }
  // Looks only among the windows the start-up really created and gives null when none has that
  // object name.
  QWidget* Created(const ProgramWindows& w, const char* name) {
    for (QWidget* window : w.Created())
      if (window->objectName() == name) return window;
    return nullptr;
  }

  ScriptedUi ui_;
  ScopedUi installed_;
  TestProgramFolder folder_;
};

TEST_F(ProgramTest, FirstStartCreatesWindowsInOrderAndShowsTips) {
  // Queued before the windows are built, because their construction raises the message. The Verify
  // right after it shows that the message came then and not at the first show.
  ui_.ExpectMessage(kNoLp, "Numora", MsgButtons::Ok, MsgIcon::Information, MsgResult::Ok);
  ProgramWindows windows;
  ui_.Verify();

  // Creation order: the main window first, then the others as listed.
  const auto list = StartupWindowList();
  ASSERT_EQ(list.size(), 25u);
  ASSERT_GE(windows.Created().size(), 2u);
  EXPECT_EQ(windows.Created().front(), &windows.Main());
  // One forward walk over the list. The position never moves back, so a window created out of
  // order runs off the end and fails. Listed entries without a created window are skipped, so not
  // all 25 have to exist.
  std::size_t next = 0;
  for (QWidget* window : windows.Created()) {
    while (next < list.size() && Q(list[next].instance) != window->objectName()) ++next;
    ASSERT_LT(next, list.size()) << window->objectName().toStdString() << " out of order";
    EXPECT_EQ(window->windowTitle(), Q(list[next].caption)) << list[next].instance;
    // The workbench must find the very same object by its instance name, not a second copy.
    EXPECT_EQ(windows.Main().Bench().Window(list[next].instance), window);
  }
  ASSERT_NE(Created(windows, "FrmTip"), nullptr);

  TForm1& form = windows.Main();
  Workbench& wb = form.Bench();
  EXPECT_EQ(wb.DecimalPlaces, 4);
  EXPECT_EQ(wb.PendingSelectionMode, 0);
  EXPECT_FALSE(fs::exists(IniPath()));  // creation does not write it

  windows.ShowMain();
  QApplication::processEvents();
  EXPECT_TRUE(form.isMaximized());
  // normalGeometry gives the size the window returns to when restored, which can be read while it
  // is maximized.
  EXPECT_EQ(form.normalGeometry().size(), QSize(829, 611));

  // First show: the tips window is on screen and on top; "MyINI" now exists.
  auto* tips = static_cast<TFrmTip*>(Created(windows, "FrmTip"));
  EXPECT_TRUE(tips->isVisible());
  EXPECT_TRUE(tips->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(tips->CheckBox1->isChecked());
  // The default of -1 differs from both stored values, so a missing file or key cannot pass for a
  // 0.
  EXPECT_EQ(IniFile(IniPath()).ReadInteger(kTipsSection, kTipsKey, -1), 0);

  // "帮助" > "日积月累" shows it modally.
  ui_.ExpectModal("FrmTip");
  form.Action("HELP4")->trigger();
  ui_.Verify();

  // Unchecking the box is remembered.
  tips->CheckBox1->click();
  // The stored value is the reverse of the box: 0 while it is checked, 1 once it is unchecked.
  EXPECT_EQ(IniFile(IniPath()).ReadInteger(kTipsSection, kTipsKey, -1), 1);
}

TEST_F(ProgramTest, StartWithSettingsAndLibraryShowsNoTipsAndNoWarning) {
  std::ofstream(folder_ / "lp.DLL") << "";  // found whatever its case
  // The temporary stream is closed at the end of the statement, so the settings are on disk before
  // the windows are built.
  std::ofstream(IniPath()) << "[小数位数设置]\n小数位数=7\n[日积月累]\n显示=1\n";

  ProgramWindows windows;
  // The 7 from the file does not survive the start: both the workbench and the file hold 4
  // afterwards. The tips setting of 1, by contrast, is respected and kept.
  EXPECT_EQ(windows.Main().Bench().DecimalPlaces, 4);
  EXPECT_EQ(IniFile(IniPath()).ReadInteger(kDecimalsSection, kDecimalsKey, -1), 4);
  windows.ShowMain();
  QApplication::processEvents();
  auto* tips = static_cast<TFrmTip*>(Created(windows, "FrmTip"));
  EXPECT_FALSE(tips->isVisible());
  EXPECT_FALSE(tips->CheckBox1->isChecked());
  EXPECT_EQ(IniFile(IniPath()).ReadInteger(kTipsSection, kTipsKey, -1), 1);
  EXPECT_TRUE(ui_.Log().empty());
}

TEST_F(ProgramTest, MainWindowShowsGridToolBarStatusBarAndEveryMenu) {
  std::ofstream(folder_ / "LP.dll") << "";
  ProgramWindows windows;
  TForm1& form = windows.Main();
  windows.ShowMain();
  QApplication::processEvents();

  EXPECT_EQ(form.windowTitle(), "Mathorium-numora");
  // The document counts one column and one row more than the view's model: 21 by 41 against 20 by
  // 40. Cell (1,1) of the document is therefore index (0,0) of the model.
  EXPECT_EQ(form.Document().ColCount(), 21);
  EXPECT_EQ(form.Document().RowCount(), 41);
  EXPECT_EQ(form.VqGrid1->DefaultColWidth(), 73);
  EXPECT_EQ(form.VqGrid1->Model()->columnCount(), 20);
  EXPECT_EQ(form.VqGrid1->Model()->rowCount(), 40);

  // Tool bar: captions, hints, pictures.
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
  } buttons[] = {{"btnNewProject", "新建", "建立一个新的配料工程"},
                 {"btnLoadProject", "打开", "载入以前的配料工程"},
                 {"btnSaveProject", "保存", "保存当前的配料工程"},
                 {"btnCaculate", "打印", "对当前的工程进行计算"},
                 {"ToolButton2", "剪切", nullptr},
                 {"ToolButton3", "复制", nullptr},
                 {"ToolButton4", "粘贴", nullptr},
                 {"ToolButton6", "行列设置", nullptr},
                 {"ToolButton7", "文字设置", nullptr},
                 {"ToolButton8", "颜色设置", nullptr},
                 {"ToolButton9", "帮助", nullptr},
                 {"ToolButton10", "退出", nullptr}};
  for (const auto& b : buttons) {
    QAction* action = form.Action(b.name);
    ASSERT_NE(action, nullptr) << b.name;
    EXPECT_EQ(action->text(), QString(b.caption));
    // A null hint skips the check, as Qt falls back to the action's text when no tool tip was set.
    if (b.hint) {
      EXPECT_EQ(action->toolTip(), QString(b.hint));
    }
    EXPECT_FALSE(action->icon().isNull()) << b.name;
  }
  ASSERT_NE(form.Action("ToolButton1"), nullptr);
  EXPECT_TRUE(form.Action("ToolButton1")->isSeparator());

  // Status bar: eight panels, fixed labels.
  const char* labels[] = {"项目：", "", " 工作状态：", "", "计算所用时间(s)：", "", "计算说明：", ""};
  const int widths[] = {50, 150, 80, 150, 120, 80, 80, 70};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(form.StatusPanel(i)->text(), QString(labels[i])) << i;
    EXPECT_EQ(form.StatusPanel(i)->width(), widths[i]) << i;
  }
  // A command's status texts reach the panels.
  form.Bench().BeginComputing("JZJS2");
  // Panels 1 and 3 are the empty slots after the labels in panels 0 and 2. BeginComputing fills
  // them with the command's title and the working state.
  EXPECT_EQ(form.StatusPanel(1)->text(), "矩阵的逆");
  EXPECT_EQ(form.StatusPanel(3)->text(), "正在计算中。。。。。。");

  // Every visible top menu opens (their captions are checked against what
  // users must see in menu_captions_test).
  for (const TopMenuSpec& top : MainMenuTable()) {
    QMenu* menu = form.Menu(top.name);
    ASSERT_NE(menu, nullptr) << top.name;
    // Hidden top menus must exist as objects too; they are only left out of the opening check.
    if (!top.visible) continue;
    // popup returns at once, unlike exec, so the test can look at the open menu and close it
    // again.
    menu->popup(form.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible()) << top.name;
    menu->close();
  }
  EXPECT_EQ(form.PopupMenu1->actions().size(), 13);
  form.PopupMenu1->popup(form.mapToGlobal(QPoint(50, 50)));
  QApplication::processEvents();
  EXPECT_TRUE(form.PopupMenu1->isVisible());
  form.PopupMenu1->close();

  // Items without handlers do nothing; navigation to a window that does not
  // exist does nothing either.
  ui_.Verify();
  form.Action("QXNH0Action")->trigger();
  form.Action("JZJS1")->trigger();
  // Tried only when the window set has no such window, since the check is about the missing case.
  if (!form.Bench().Window("JG")) form.Action("SXGJ1")->trigger();
  EXPECT_TRUE(ui_.Log().empty());
}

TEST_F(ProgramTest, MouseDragSetsTheCornersInDragOrder) {
  std::ofstream(folder_ / "LP.dll") << "";
  ProgramWindows windows;
  TForm1& form = windows.Main();
  windows.ShowMain();
  QApplication::processEvents();
  GridView* grid = form.VqGrid1;
  QWidget* viewport = grid->viewport();
  auto centre = [&](int col, int row) {
    // Turns the document's 1-based column and row into the model's 0-based row and column: column
    // 4, row 5 becomes index (4, 3).
    return grid->visualRect(grid->Model()->index(row - 1, col - 1)).center();
  };

  // From column 4, row 5 up and left to column 2, row 3.
  QTest::mousePress(viewport, Qt::LeftButton, {}, centre(4, 5));
  QTest::mouseMove(viewport, centre(3, 4));
  QTest::mouseMove(viewport, centre(2, 3));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(2, 3));
  Workbench& wb = form.Bench();
  // A Block lists row before column, the reverse of the order in centre. The press at row 5,
  // column 4 comes first and the release at row 3, column 2 second. SelectBlock puts the same
  // corners in order, with the top left one first.
  EXPECT_EQ(wb.MouseCorners(), (Block{5, 4, 3, 2}));
  EXPECT_EQ(wb.SelectBlock(), (Block{3, 2, 5, 4}));
}

TEST_F(ProgramTest, ExitEndsTheProgramWithoutAskingEvenWithACommandPending) {
  std::ofstream(folder_ / "LP.dll") << "";
  ProgramWindows windows;
  windows.ShowMain();
  // A non-zero mode stands for a command still waiting for its selection, which must not hold up
  // the exit.
  windows.Main().Bench().PendingSelectionMode = 2;
  // The zero timer fires only once exec below is running. Triggered earlier, the exit would find
  // no event loop to end.
  QTimer::singleShot(0, &windows.Main(), [&] { windows.Main().Action("ToolButton10")->trigger(); });
  bool stopped_by_guard = false;
  // Keeps a failed exit from hanging the test run. After five seconds it ends the loop with code
  // 1, and the flag tells this apart from an exit by the program itself.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    stopped_by_guard = true;
    QApplication::exit(1);
  });
  guard.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(stopped_by_guard);
  EXPECT_TRUE(ui_.Log().empty());
}

TEST(TipsWindow, NextWalksTheSixTipsAndStartsOver) {
  TFrmTip tips;
  // Before the first press the label already holds the last tip, so the first press moves on to
  // kTips[0].
  EXPECT_EQ(tips.Label3->text(), Q(kTips[5]).mid(1));  // one leading blank less before the first press
  QStringList shown;
  // Seven presses for six tips, so that the last one must come round to the first tip again.
  for (int press = 0; press < 7; ++press) {
    tips.NextClick();
    shown << tips.Label3->text();
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[i], Q(kTips[i])) << i;
  EXPECT_EQ(shown[6], Q(kTips[0]));
  // Tag starts over together with the tips: after the seventh press it is 1, not 7.
  EXPECT_EQ(tips.Tag, 1);
  EXPECT_TRUE(Q(kTips[4]).contains('\t'));
}

}  // namespace
}  // namespace numora
