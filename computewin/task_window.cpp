#include "computewin/task_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

#include "core/startup.h"
#include "core/toolbar_icons.h"
#include "core/workbench.h"
#include "platform/grid_view.h"

namespace numora {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

struct ToolButtonSpec {
  std::string_view name;
  std::string_view caption;  // empty: a separator
  std::string_view hint;
  std::string_view command;  // the item whose command the button runs; empty: none
};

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

constexpr int kPanelWidths[StatusPanels::kCount] = {50, 150, 80, 150, 120, 150, 80, 150};

// Pop-up items that run the command of an edit-menu item.
std::string_view PopupCommand(std::string_view item) {
  static constexpr std::pair<std::string_view, std::string_view> kShared[] = {
      {"pup0", "view10"}, {"pup1", "view1"}, {"pup2", "view2"}, {"pup3", "view3"},
      {"pup5", "view5"},  {"pup6", "view6"}, {"pup7", "view7"}, {"pup8", "view8"},
  };
  for (const auto& [popup, edit] : kShared)
    if (popup == item) return edit;
  return item;
}

// 退出 closes this window only; the program goes on.
const TaskCommandBinding kBindExit("file14", [](TaskBench& tb) {
  if (QWidget* window = tb.Window()) window->close();
});

const WindowFactoryBinding kBindWindow("TFrmHTY", [](Workbench& wb) { return new TFrmHTY(wb); });

}  // namespace

TFrmHTY::TFrmHTY(Workbench& main, QWidget* parent) : QMainWindow(parent) {
  setObjectName("FrmHTY");
  setWindowTitle("单独计算窗口");
  setGeometry(192, 114, 827, 611);

  BuildGrid();
  bench_ = std::make_unique<TaskBench>(document_, *VqGrid1, main);
  bench_->SetWindow(this);
  BuildToolBar();
  BuildStatusBar();
  BuildMenus();
  BuildPopupMenu();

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

void TFrmHTY::BuildToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolBar1->setIconSize(QSize(32, 32));
  ToolBar1->setFixedHeight(53);
  QFont font = ToolBar1->font();
  font.setFamilies({"宋体", "SimSun", "Noto Sans CJK SC"});
  font.setPixelSize(12);
  ToolBar1->setFont(font);
  addToolBar(Qt::TopToolBarArea, ToolBar1);

  for (const ToolButtonSpec& b : kToolButtons) {
    if (b.caption.empty()) {
      ToolBar1->addSeparator()->setObjectName(Q(b.name));
      continue;
    }
    QAction* action = ToolBar1->addAction(ToolBarIcon(b.name), Q(b.caption));
    action->setObjectName(Q(b.name));
    if (!b.hint.empty()) action->setToolTip(Q(b.hint));
    if (!b.command.empty()) {
      const std::string command(b.command);
      connect(action, &QAction::triggered, this, [this, command] { bench_->Run(command); });
    }
    if (QWidget* button = ToolBar1->widgetForAction(action)) {
      button->setObjectName(Q(b.name) + "Button");
      button->setFixedSize(55, 51);
    }
  }
}

void TFrmHTY::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setFixedHeight(27);
  bar->setSizeGripEnabled(false);
  bar->setStyleSheet("QStatusBar { background: #C0DCC0; } QStatusBar::item { border: none; }");
  for (int i = 0; i < StatusPanels::kCount; ++i) {
    auto* label = new QLabel(Q(bench_->Status().Text(i)), bar);
    label->setObjectName(QString("StatusPanel%1").arg(i));
    label->setFixedWidth(kPanelWidths[i]);
    label->setAlignment((i < 6 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addWidget(label);
    panels_[i] = label;
  }
  bench_->Status().SetListener([this](int panel, const std::string& text) {
    panels_.at(panel)->setText(QString::fromStdString(text));
  });
}

void TFrmHTY::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  for (const TopMenuSpec& top : TaskMenuTable()) {
    QMenu* menu = bar->addMenu(Q(top.caption));
    menu->setObjectName(Q(top.name));
    menu->menuAction()->setObjectName(Q(top.name) + "Action");
    menu_actions_[std::string(top.name)] = menu->menuAction();
    for (const MenuItemSpec& item : top.items) {
      QAction* action = item.separator ? menu->addSeparator() : menu->addAction(Q(item.caption));
      action->setObjectName(Q(item.name));
      menu_actions_[std::string(item.name)] = action;
      if (item.separator) continue;
      const std::string command(item.name);
      connect(action, &QAction::triggered, this, [this, command] { bench_->Run(command); });
    }
  }
  for (const auto& [name, action] : menu_actions_) action->setVisible(bench_->Menus().Visible(name));
  bench_->Menus().SetListener([this](std::string_view name, bool visible) { MirrorMenu(name, visible); });
}

void TFrmHTY::MirrorMenu(std::string_view name, bool visible) {
  const auto it = menu_actions_.find(name);
  if (it != menu_actions_.end()) it->second->setVisible(visible);
}

void TFrmHTY::BuildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  for (const MenuItemSpec& item : TaskPopupMenuTable()) {
    QAction* action = item.separator ? PopupMenu1->addSeparator() : PopupMenu1->addAction(Q(item.caption));
    action->setObjectName(Q(item.name));
    if (item.separator) continue;
    const std::string command(PopupCommand(item.name));
    connect(action, &QAction::triggered, this, [this, command] { bench_->Run(command); });
  }
  connect(VqGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->exec(VqGrid1->viewport()->mapToGlobal(pos)); });
}

QAction* TFrmHTY::Action(std::string_view name) const {
  const auto it = menu_actions_.find(name);
  if (it != menu_actions_.end()) return it->second;
  return findChild<QAction*>(Q(name));
}

QMenu* TFrmHTY::Menu(std::string_view name) const { return findChild<QMenu*>(Q(name)); }

}  // namespace numora
