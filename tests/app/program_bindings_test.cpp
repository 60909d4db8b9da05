// The whole program's command libraries together: every menu item a user can
// reach runs a command, and the function menu reaches the formula plot.
#include "app/program_bindings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <string>
#include <vector>

#include "computewin/task_bench.h"
#include "computewin/task_menus.h"
#include "computewin/task_window.h"
#include "core/chart_window.h"
#include "core/command_registry.h"
#include "core/main_menu_table.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "platform/grid_document.h"
#include "platform/scripted_ui.h"
#include "platform/ui_service.h"
#include "tests/support/test_program_folder.h"

namespace numora {
namespace {

// The item of `items` with that caption; nullptr when none has it.
const MenuItemSpec* ItemWithCaption(std::span<const MenuItemSpec> items, std::string_view caption) {
  for (const MenuItemSpec& item : items)
    if (!item.separator && item.caption == caption) return &item;
  return nullptr;
}

std::span<const MenuItemSpec> ItemsOf(std::span<const TopMenuSpec> menus, std::string_view top) {
  for (const TopMenuSpec& menu : menus)
    if (menu.name == top) return menu.items;
  return {};
}

// The program's windows in a folder that holds LP.dll, so start-up asks nothing.
class ProgramBindingsTest : public ::testing::Test {
 protected:
  ProgramBindingsTest() : installed_(ui_), folder_("numora_bindings_") {
    BindProgram();
    windows_ = std::make_unique<ProgramWindows>();
  }

  ScriptedUi ui_;
  ScopedUi installed_;
  TestProgramFolder folder_;
  std::unique_ptr<ProgramWindows> windows_;
};

TEST_F(ProgramBindingsTest, EveryReachableMainWindowItemRunsACommand) {
  for (const TopMenuSpec& top : MainMenuTable()) {
    if (!top.visible) continue;
    for (const MenuItemSpec& item : top.items) {
      if (item.separator || !item.visible) continue;
      EXPECT_NE(FindCommand(item.name), nullptr) << item.name << " " << item.caption;
      EXPECT_NE(windows_->Main().Action(item.name), nullptr) << item.name;
    }
  }
  // A pop-up item runs its own command or the edit-menu command of its caption.
  const auto edit = ItemsOf(MainMenuTable(), "view0");
  for (const MenuItemSpec& item : PopupMenuTable()) {
    if (item.separator) continue;
    const MenuItemSpec* same = ItemWithCaption(edit, item.caption);
    EXPECT_TRUE(FindCommand(item.name) || (same && FindCommand(same->name)))
        << item.name << " " << item.caption;
  }
}

TEST_F(ProgramBindingsTest, EveryComputationWindowItemRunsACommand) {
  for (const TopMenuSpec& top : TaskMenuTable()) {
    for (const MenuItemSpec& item : top.items) {
      if (item.separator) continue;
      EXPECT_NE(FindTaskCommand(item.name), nullptr) << item.name << " " << item.caption;
    }
  }
  const auto edit = ItemsOf(TaskMenuTable(), "view0");
  for (const MenuItemSpec& item : TaskPopupMenuTable()) {
    if (item.separator) continue;
    const MenuItemSpec* same = ItemWithCaption(edit, item.caption);
    EXPECT_TRUE(FindTaskCommand(item.name) || (same && FindTaskCommand(same->name)))
        << item.name << " " << item.caption;
  }
}

// Every window of the program's list is made at start-up, in the list's order.
TEST_F(ProgramBindingsTest, StartUpCreatesEveryWindowOfTheProgram) {
  std::vector<std::string> created, listed;
  for (const QWidget* window : windows_->Created()) created.push_back(window->objectName().toStdString());
  for (const WindowSpec& spec : StartupWindowList()) listed.emplace_back(spec.instance);
  EXPECT_EQ(created, listed);
}

// With every window of the program present, each navigation item still
// shows its own window (a window's module may bind the item itself).
TEST_F(ProgramBindingsTest, NavigationItemsShowTheirWindowsModally) {
  const struct {
    const char* item;
    const char* instance;
  } cases[] = {{"SXGJ1", "JG"},      {"SXGJ2", "JSB"},         {"SXGJ3", "FrmXTSZ"},  {"jwenj2", "Frmqncom"},
               {"HELP1", "FrmHelp"}, {"HELP2", "FrmJiaoChen"}, {"HELP3", "FrmXieYi"}, {"HELP4", "FrmTip"},
               {"HELP5", "FrmZCFA"}, {"HELP6", "frmAbout"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_NE(windows_->Main().Bench().Window(c.instance), nullptr);
    QWidget* shown = nullptr;
    ui_.ExpectModal(c.instance, [&](QWidget* w) {
      shown = w;
      return 1;
    });
    windows_->Main().Action(c.item)->trigger();
    EXPECT_EQ(shown, windows_->Main().Bench().Window(c.instance));
  }
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(ProgramBindingsTest, FunctionMenuOpensTheFormulaPlotWithItsStrip) {
  TPlot* plot = PlotWindow(windows_->Main().Bench());
  ASSERT_NE(plot, nullptr);
  // A data chart hid the strip and left its points.
  ui_.ExpectModal("Plot");
  ShowDataChart(windows_->Main().Bench(), {{1, 2}, {3, 4}});
  ASSERT_TRUE(plot->Panel1->isHidden());

  QAction* item = windows_->Main().Action("TSHS13");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "函数作图");
  bool shown = false;
  ui_.ExpectModal("Plot", [&](QWidget*) {
    shown = true;
    EXPECT_FALSE(plot->Panel1->isHidden());
    EXPECT_EQ(plot->LineSeries.Count(), 2u);
    return 1;
  });
  item->trigger();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(ui_.Verify());
}

// Commands of different modules give different texts for one kind of
// failure; with all of them linked together each still shows its own.
TEST_F(ProgramBindingsTest, TaskCommandsShowTheirOwnNoSolutionTexts) {
  auto* task = qobject_cast<TFrmHTY*>(windows_->Main().Bench().Window("FrmHTY"));
  ASSERT_NE(task, nullptr);
  const auto enter = [&](const std::vector<std::vector<std::string>>& rows) {
    GridDocument& doc = task->Document();
    doc.Clear();
    doc.Resize(static_cast<int>(rows[0].size()) + 1, static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j)
        doc.SetCell(static_cast<int>(j) + 1, static_cast<int>(i) + 1, rows[i][j]);
  };
  const std::string title(kAppTitle);

  // 线性规划: maximise x1 with x1 - x2 <= 1, unbounded.
  enter({{"1", "0", "", ""}, {"1", "-1", "<=", "1"}});
  ui_.ExpectConfirm("你要求最大值吗？否则求最小值！      ", "Confirm", MsgResult::Yes);
  ui_.ExpectMessage("无解！", title);
  ASSERT_NE(task->Action("YCFX1"), nullptr);
  task->Action("YCFX1")->trigger();
  EXPECT_TRUE(ui_.Verify());

  // 最短旅行线路: node 4 is a dead end, so there is no tour.
  enter({{"1", "2", "1"}, {"2", "3", "1"}, {"3", "1", "1"}, {"3", "4", "1"}});
  ui_.ExpectMessage("网络中存在断路或独路!", title);
  ASSERT_NE(task->Action("XMFX8"), nullptr);
  task->Action("XMFX8")->trigger();
  EXPECT_TRUE(ui_.Verify());
  EXPECT_TRUE(ui_.Reports().empty());
}

}  // namespace
}  // namespace numora
