/*
 * Assembles the window around its grid and TaskBench and passes grid mouse events and chosen
 * commands to the bench. Construction goes grid, bench, chrome, because the bench takes the grid
 * view and the chrome reads the bench's status and menus. Visibility changes come back through a
 * listener that updates the menu actions.
 */
#include "computewin/task_window.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <utility>

#include "core/startup.h"
#include "core/window_chrome.h"
#include "core/workbench.h"
#include "platform/grid_view.h"
#include "platform/qt_text.h"

namespace numora {

TaskCommandTable TaskWindowCommands() {
  return {
      // 退出 closes this window only; the program goes on.
      {"file14",
       [](TaskBench& tb) {
         if (QWidget* window = tb.Window()) window->close();
       }},
  };
}

WindowFactoryTable TaskWindowFactories() {
  return {{"TFrmHTY", [](Workbench& wb) -> QWidget* { return new TFrmHTY(wb); }}};
}

TFrmHTY::TFrmHTY(Workbench& main, QWidget* parent) : QMainWindow(parent) {
  setObjectName("FrmHTY");
  setWindowTitle("单独计算窗口");
  setGeometry(192, 114, 827, 611);

  BuildGrid();
  bench_ = std::make_unique<TaskBench>(document_, *VqGrid1, main);
  bench_->SetWindow(this);
  BuildChrome();

  connect(VqGrid1, &GridView::CellMouseDown, this,
          [this](GridCell start, Qt::MouseButton) { bench_->VqGrid1MouseDown(start); });
  connect(VqGrid1, &GridView::CellMouseUp, this,
          [this](GridCell end, Qt::MouseButton) { bench_->VqGrid1MouseUp(end); });
}

TFrmHTY::~TFrmHTY() {
  // The grid reads the document, a member that goes before the base class
  // frees the children: free the grid first.
  bench_->Status().SetListener({});
  // The listener captures this window, so it is emptied while the window's members still exist.
  bench_->Menus().SetListener({});
  // The bench was built on a reference to the grid view, so it goes before the view is deleted.
  bench_.reset();
  delete VqGrid1;
  VqGrid1 = nullptr;
}

void TFrmHTY::BuildGrid() {
  VqGrid1 = BuildCentralGrid(*this, document_);
  RichEdit1 = BuildHiddenEditor(*VqGrid1, "RichEdit1");
}

void TFrmHTY::BuildChrome() {
  const ChromeCommand run = [this](const std::string& item) { bench_->Run(item); };
  const ChromeTables tables{TaskToolButtonTable(), TaskMenuTable(), TaskPopupMenuTable(),
                            TaskPopupCommandAliases()};
  Chrome chrome = numora::BuildChrome(*this, *VqGrid1, tables, bench_->Status(), run);
  ToolBar1 = chrome.tool_bar;
  panels_ = chrome.status;
  PopupMenu1 = chrome.popup;
  menu_actions_ = std::move(chrome.menu_actions);
  // The listener reports only later changes, so the visibility the bench holds now is applied once
  // by hand.
  for (const auto& [name, action] : menu_actions_) action->setVisible(bench_->Menus().Visible(name));
  bench_->Menus().SetListener([this](std::string_view name, bool visible) { MirrorMenu(name, visible); });
}

void TFrmHTY::MirrorMenu(std::string_view name, bool visible) {
  // A name without an action in the menu bar is ignored.
  const auto it = menu_actions_.find(name);
  if (it != menu_actions_.end()) it->second->setVisible(visible);
}

QAction* TFrmHTY::Action(std::string_view name) const {
  const auto it = menu_actions_.find(name);
  // Menu bar actions are found in the map by plain name; the search by object name below covers
  // the rest, such as tool buttons and pop-up items.
  if (it != menu_actions_.end()) return it->second;
  return findChild<QAction*>(Q(name));
}

QMenu* TFrmHTY::Menu(std::string_view name) const { return findChild<QMenu*>(Q(name)); }

}  // namespace numora
