#include "computewin/task_window.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

#include "core/startup.h"
#include "core/window_chrome.h"
#include "core/workbench.h"
#include "platform/grid_view.h"
#include "platform/qt_text.h"

namespace numora {

namespace {

// As the main window's, but 帮助 has no command here.
constexpr ToolButtonSpec kToolButtons[] = {
    {"btnNewProject", "新建", "建立一个新的配料工程", "file1"},
    {"btnLoadProject", "打开", "载入以前的配料工程", "file2"},
    {"btnSaveProject", "保存", "保存当前的配料工程", "file3"},
    {"btnCaculate", "打印", "对当前的工程进行计算", "file12"},
    {"ToolButton1", "", "", ""},
    {"ToolButton2", "剪切", "", "view1"},
    {"ToolButton3", "复制", "", "view2"},
    {"ToolButton4", "粘贴", "", "view3"},
    {"ToolButton5", "", "", ""},
    {"ToolButton6", "行列设置", "", "SXGJ4"},
    {"ToolButton7", "文字设置", "", "SXGJ5"},
    {"ToolButton8", "颜色设置", "", "SXGJ6"},
    {"ToolButton9", "帮助", "", ""},
    {"ToolButton10", "退出", "", "file14"},
};

// Pop-up items that run the command of an edit-menu item.
constexpr CommandAlias kPopupCommands[] = {
    {"pup0", "view10"}, {"pup1", "view1"}, {"pup2", "view2"}, {"pup3", "view3"},
    {"pup5", "view5"},  {"pup6", "view6"}, {"pup7", "view7"}, {"pup8", "view8"},
};

}  // namespace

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
  bench_->Menus().SetListener({});
  bench_.reset();
  delete VqGrid1;
  VqGrid1 = nullptr;
}

void TFrmHTY::BuildGrid() {
  VqGrid1 = new GridView(document_, this);
  VqGrid1->setObjectName("VqGrid1");
  VqGrid1->SetDefaultColWidth(73);
  VqGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  setCentralWidget(VqGrid1);

  RichEdit1 = new QPlainTextEdit(VqGrid1);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->hide();
}

void TFrmHTY::BuildChrome() {
  const ChromeCommand run = [this](const std::string& item) { bench_->Run(item); };
  ToolBar1 = BuildToolBar(*this, kToolButtons, run);
  panels_ = BuildStatusBar(*this, bench_->Status());
  menu_actions_ = BuildMenuBar(*this, TaskMenuTable(), run);
  for (const auto& [name, action] : menu_actions_) action->setVisible(bench_->Menus().Visible(name));
  bench_->Menus().SetListener([this](std::string_view name, bool visible) { MirrorMenu(name, visible); });
  PopupMenu1 = BuildPopupMenu(*this, *VqGrid1, TaskPopupMenuTable(), kPopupCommands, run);
}

void TFrmHTY::MirrorMenu(std::string_view name, bool visible) {
  const auto it = menu_actions_.find(name);
  if (it != menu_actions_.end()) it->second->setVisible(visible);
}

QAction* TFrmHTY::Action(std::string_view name) const {
  const auto it = menu_actions_.find(name);
  if (it != menu_actions_.end()) return it->second;
  return findChild<QAction*>(Q(name));
}

QMenu* TFrmHTY::Menu(std::string_view name) const { return findChild<QMenu*>(Q(name)); }

}  // namespace numora
