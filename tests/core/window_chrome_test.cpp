// The chrome builders over a small window and tables of its own: which item
// each control runs, names and visibility, and the status bar following its
// panels.
#include "core/window_chrome.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <string>
#include <vector>

namespace numora {
namespace {

using namespace menu_entries;

// The first field names the resulting QAction and the last is the item it runs. "Gap" has neither
// caption nor item and is expected to come out as a separator, while "btnHelp" keeps its caption
// and so stays a real button that runs nothing.
constexpr ToolButtonSpec kButtons[] = {
    {"btnNew", "新建", "建立", "file1"},
    {"Gap", "", "", ""},
    {"btnHelp", "帮助", "", ""},  // a button without a command
    {"btnCut", "剪切", "", "edit1"},
};

// "file3" is hidden rather than left out: it must still get an action, so the tests can look it up
// and find it invisible.
constexpr std::array kFile{Item("file1", "新建"), Separator("file2"), Hidden("file3", "脚本"),
                           Item("file4", "退出")};
constexpr std::array kEdit{Item("edit1", "剪切"), Item("edit2", "复制")};
constexpr std::span<const MenuItemSpec> kNone;
constexpr std::array kMenus{
    TopMenuSpec{"file0", "文件", true, kFile},
    TopMenuSpec{"edit0", "编辑", true, kEdit},
    TopMenuSpec{"gone0", "隐藏", false, kNone},
};

constexpr std::array kPopup{Item("pop1", "剪切"), Separator("pop2"), Item("pop3", "设置字体")};
// "pop1" runs the item of another menu, "edit1". "pop3" has no alias and falls back to its own
// name.
constexpr CommandAlias kAliases[] = {{"pop1", "edit1"}};

class WindowChromeTest : public ::testing::Test {
 protected:
  WindowChromeTest() {
    grid_ = new QTableView(&window_);
    window_.setCentralWidget(grid_);
  }

  // Searches all descendants of the window for QAction objects only, so a QMenu of the same name
  // is not found. The result is null when nothing matches.
  QAction* Find(const char* name) const { return window_.findChild<QAction*>(name); }

  QMainWindow window_;
  QTableView* grid_ = nullptr;
  std::vector<std::string> ran_;
  // Records instead of executing, so a test can compare exactly what one trigger ran. It captures
  // this, so actions built with it may be triggered only while the fixture lives.
  const ChromeCommand run_ = [this](const std::string& item) { ran_.push_back(item); };
};

TEST_F(WindowChromeTest, EachControlRunsItsItemAndOnlyThat) {
  BuildToolBar(window_, kButtons, run_);
  BuildMenuBar(window_, kMenus, run_);
  BuildPopupMenu(window_, *grid_, kPopup, kAliases, run_);

  const struct {
    const char* action;
    const char* runs;  // nullptr: nothing
  } cases[] = {
      {"btnNew", "file1"}, {"btnHelp", nullptr}, {"btnCut", "edit1"}, {"file1", "file1"},
      {"file4", "file4"},  {"edit2", "edit2"},   {"pop1", "edit1"},   {"pop3", "pop3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // Without clearing, an item run by an earlier case would still be in the list and fail the
    // comparison below.
    ran_.clear();
    QAction* action = Find(c.action);
    ASSERT_NE(action, nullptr);
    action->trigger();
    // Comparing the whole list also catches an item that runs twice. For "pop1" it must be exactly
    // {"edit1"}, for "btnHelp" empty.
    EXPECT_EQ(ran_, c.runs ? std::vector<std::string>{c.runs} : std::vector<std::string>{});
  }
}

TEST_F(WindowChromeTest, NamesAndVisibilityFollowTheTables) {
  QToolBar* bar = BuildToolBar(window_, kButtons, run_);
  const MenuActions actions = BuildMenuBar(window_, kMenus, run_);
  QMenu* popup = BuildPopupMenu(window_, *grid_, kPopup, kAliases, run_);

  EXPECT_EQ(bar->objectName(), "ToolBar1");
  EXPECT_EQ(window_.toolBarArea(bar), Qt::TopToolBarArea);
  ASSERT_EQ(bar->actions().size(), 4);
  EXPECT_TRUE(bar->actions()[1]->isSeparator());
  EXPECT_EQ(bar->actions()[1]->objectName(), "Gap");
  EXPECT_EQ(bar->actions()[0]->toolTip(), "建立");
  // The widget on the bar carries the action's name plus "Button"; a separator has no such widget.
  EXPECT_NE(bar->findChild<QWidget*>("btnCutButton"), nullptr);
  EXPECT_EQ(bar->findChild<QWidget*>("GapButton"), nullptr);

  EXPECT_EQ(window_.menuBar()->objectName(), "MainMenu1");
  // The hidden third menu still takes its place in the menu bar.
  ASSERT_EQ(window_.menuBar()->actions().size(), 3);
  EXPECT_EQ(window_.menuBar()->actions()[2]->objectName(), "gone0Action");
  // Top menus under their own name, items and separators under theirs.
  const struct {
    const char* name;
    bool visible;
  } expected[] = {{"file0", true}, {"file1", true}, {"file2", true}, {"file3", false}, {"file4", true},
                  {"edit0", true}, {"edit1", true}, {"edit2", true}, {"gone0", false}};
  // Nine entries: three top menus, four items under "file0", two under "edit0" and none under
  // "gone0". With the lookups below, this rules out extra names.
  EXPECT_EQ(actions.size(), std::size(expected));
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    const auto it = actions.find(e.name);
    ASSERT_NE(it, actions.end());
    EXPECT_EQ(it->second->isVisible(), e.visible);
  }
  // The map holds the menu's own action, so changing the entry changes the menu itself.
  EXPECT_EQ(actions.at("file0"), window_.findChild<QMenu*>("file0")->menuAction());
  EXPECT_TRUE(actions.at("file2")->isSeparator());

  EXPECT_EQ(popup->objectName(), "PopupMenu1");
  ASSERT_EQ(popup->actions().size(), 3);
  EXPECT_TRUE(popup->actions()[1]->isSeparator());
  EXPECT_EQ(popup->actions()[2]->text(), "设置字体");
}

TEST_F(WindowChromeTest, StatusBarShowsThePanelsAndFollowsThem) {
  StatusPanels panels;
  // Set before the bar is built, so the label must pick up a text that existed before it could
  // listen for changes.
  panels.Set(1, "行列式的值");
  const StatusLabels labels = BuildStatusBar(window_, panels);
  EXPECT_EQ(window_.statusBar()->objectName(), "StatusBar1");
  for (int i = 0; i < StatusPanels::kCount; ++i) {
    ASSERT_NE(labels[i], nullptr);
    EXPECT_EQ(labels[i]->objectName(), QString("StatusPanel%1").arg(i));
    EXPECT_EQ(labels[i]->text(), QString::fromStdString(panels.Text(i)));
  }
  EXPECT_EQ(labels[1]->text(), "行列式的值");
  panels.Set(3, std::string(kComputedText));
  EXPECT_EQ(labels[3]->text(), "计算结束！");
  // Once the window clears the listener, changes no longer reach the labels.
  panels.SetListener({});
  panels.Set(3, "x");
  EXPECT_EQ(labels[3]->text(), "计算结束！");
}

// At the main window's normal width every panel lies inside the status bar,
// and each text a command writes fits its panel.
TEST_F(WindowChromeTest, StatusPanelsFitTheNormalWidth) {
  StatusPanels panels;
  const StatusLabels labels = BuildStatusBar(window_, panels);
  window_.resize(829, 611);
  window_.show();
  // Lets pending layout work finish; label geometry read earlier could be stale.
  QApplication::processEvents();
  const QStatusBar* bar = window_.statusBar();
  for (int i = 0; i < StatusPanels::kCount; ++i) {
    const QRect r = labels[i]->geometry();
    EXPECT_GE(r.left(), 0) << i;
    // QRect::right() is left + width - 1, so a bar 829 pixels wide has 828 as its last inner
    // column.
    EXPECT_LE(r.right(), bar->width() - 1) << i;
    EXPECT_TRUE(labels[i]->isVisible()) << i;
  }
  const auto fits = [&](int panel, const char* text) {
    // contentsRect() leaves out the frame and margins, so this is the width the text really has.
    const QLabel* label = labels[panel];
    return label->fontMetrics().horizontalAdvance(QString::fromUtf8(text)) <= label->contentsRect().width();
  };
  // The even panels hold fixed captions, present from construction. The odd ones checked below are
  // filled by commands, so sample texts stand in for them.
  for (int i : {0, 2, 4, 6}) EXPECT_TRUE(fits(i, panels.Text(i).c_str())) << i;
  EXPECT_TRUE(fits(1, "最短旅行线路"));
  EXPECT_TRUE(fits(3, "正在计算中。。。。。。"));
  for (const char* time : {"7.921E-6", "0.0001235", "280800"}) EXPECT_TRUE(fits(5, time)) << time;
  window_.hide();
}

}  // namespace
}  // namespace numora
