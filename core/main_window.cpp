#include "core/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "core/command_registry.h"
#include "core/main_menu_table.h"
#include "core/startup_settings.h"
#include "core/toolbar_icons.h"
#include "platform/errors.h"
#include "platform/grid_view.h"
#include "platform/library_loader.h"
#include "platform/program_folder.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr std::string_view kNoLpMessage = "没有找到LP.dll文件，有些软件无法计算！";

struct ToolButtonSpec {
  std::string_view name;
  std::string_view caption;  // empty: a separator
  std::string_view hint;
  std::string_view command;  // the menu item whose handler the button runs
};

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
    {"ToolButton9", "帮助", "", "HELP1"},
    {"ToolButton10", "退出", "", "file14"},
};

constexpr int kPanelWidths[StatusPanels::kCount] = {50, 150, 80, 150, 120, 150, 80, 150};

// Pop-up items that run the handler of an edit-menu item.
std::string_view PopupCommand(std::string_view item) {
  static constexpr std::pair<std::string_view, std::string_view> kShared[] = {
      {"pup1", "view1"}, {"pup2", "view2"}, {"pup3", "view3"}, {"pup5", "view5"},
      {"pup6", "view6"}, {"pup7", "view7"}, {"pup8", "view8"},
  };
  for (const auto& [popup, edit] : kShared)
    if (popup == item) return edit;
  return item;
}

// Windows the navigation commands show, by menu item.
constexpr std::pair<std::string_view, std::string_view> kNavigation[] = {
    {"SXGJ1", "JG"},      {"SXGJ2", "JSB"},         {"SXGJ3", "FrmXTSZ"},  {"jwenj2", "Frmqncom"},
    {"HELP1", "FrmHelp"}, {"HELP2", "FrmJiaoChen"}, {"HELP3", "FrmXieYi"}, {"HELP4", "FrmTip"},
    {"HELP5", "FrmZCFA"}, {"HELP6", "frmAbout"},
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle("Mathorium-numora");
  resize(829, 611);

  BuildGrid();
  workbench_ = std::make_unique<Workbench>(document_, *VqGrid1);
  workbench_->RegisterWindow("Form1", this);
  BuildToolBar();
  BuildStatusBar();
  BuildMenus();
  BuildPopupMenu();
  BindOwnCommands();

  connect(VqGrid1, &GridView::CellMouseDown, this,
          [this](GridCell start, Qt::MouseButton) { workbench_->VqGrid1MouseDown(start); });
  connect(VqGrid1, &GridView::CellMouseUp, this,
          [this](GridCell end, Qt::MouseButton) { workbench_->VqGrid1MouseUp(end); });

  FormCreate();
}

TForm1::~TForm1() {
  // The grid reads the document, a member that goes before the base class
  // frees the children: free the grid first.
  workbench_->Status().SetListener({});
  workbench_.reset();
  delete VqGrid1;
  VqGrid1 = nullptr;
}

void TForm1::BuildGrid() {
  VqGrid1 = new GridView(document_, this);
  VqGrid1->setObjectName("VqGrid1");
  VqGrid1->SetDefaultColWidth(73);
  VqGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  setCentralWidget(VqGrid1);

  RichEdit1 = new QPlainTextEdit(VqGrid1);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->hide();
  MemoSQL = new QPlainTextEdit(VqGrid1);
  MemoSQL->setObjectName("MemoSQL");
  MemoSQL->hide();
}

void TForm1::BuildToolBar() {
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
      QAction* separator = ToolBar1->addSeparator();
      separator->setObjectName(Q(b.name));
      continue;
    }
    QAction* action = ToolBar1->addAction(ToolBarIcon(b.name), Q(b.caption));
    action->setObjectName(Q(b.name));
    if (!b.hint.empty()) action->setToolTip(Q(b.hint));
    const std::string command(b.command);
    connect(action, &QAction::triggered, this, [this, command] { workbench_->Run(command); });
    if (QWidget* button = ToolBar1->widgetForAction(action)) {
      button->setObjectName(Q(b.name) + "Button");
      button->setFixedSize(55, 51);
    }
  }
}

void TForm1::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  bar->setFixedHeight(27);
  bar->setSizeGripEnabled(false);
  bar->setStyleSheet("QStatusBar { background: #C0DCC0; } QStatusBar::item { border: none; }");
  for (int i = 0; i < StatusPanels::kCount; ++i) {
    auto* label = new QLabel(Q(workbench_->Status().Text(i)), bar);
    label->setObjectName(QString("StatusPanel%1").arg(i));
    label->setFixedWidth(kPanelWidths[i]);
    label->setAlignment((i < 6 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addWidget(label);
    panels_[i] = label;
  }
  workbench_->Status().SetListener([this](int panel, const std::string& text) {
    panels_.at(panel)->setText(QString::fromStdString(text));
  });
}

void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  for (const TopMenuSpec& top : MainMenuTable()) {
    QMenu* menu = bar->addMenu(Q(top.caption));
    menu->setObjectName(Q(top.name));
    menu->menuAction()->setObjectName(Q(top.name) + "Action");
    menu->menuAction()->setVisible(top.visible);
    for (const MenuItemSpec& item : top.items) {
      QAction* action = item.separator ? menu->addSeparator() : menu->addAction(Q(item.caption));
      action->setObjectName(Q(item.name));
      action->setVisible(item.visible);
      if (item.separator) continue;
      const std::string command(item.name);
      connect(action, &QAction::triggered, this, [this, command] { workbench_->Run(command); });
    }
  }
}

void TForm1::BuildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  for (const MenuItemSpec& item : PopupMenuTable()) {
    QAction* action = item.separator ? PopupMenu1->addSeparator() : PopupMenu1->addAction(Q(item.caption));
    action->setObjectName(Q(item.name));
    if (item.separator) continue;
    const std::string command(PopupCommand(item.name));
    connect(action, &QAction::triggered, this, [this, command] { workbench_->Run(command); });
  }
  connect(VqGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->exec(VqGrid1->viewport()->mapToGlobal(pos)); });
}

void TForm1::BindOwnCommands() {
  // A handler bound by a window's own module wins over these.
  for (const auto& [item, instance] : kNavigation) {
    if (FindCommand(item)) continue;
    const std::string name(instance);
    BindCommand(item, [name](Workbench& wb) {
      // A window already open without being modal (the tips window at
      // start) is closed first, then shown modally.
      if (QWidget* window = wb.Window(name); window && window->isVisible() && !window->isModal())
        window->hide();
      wb.ShowWindowModal(name);
    });
  }
  if (!FindCommand("file14")) BindCommand("file14", [](Workbench&) { QCoreApplication::quit(); });
}

QAction* TForm1::Action(std::string_view name) const { return findChild<QAction*>(Q(name)); }

QMenu* TForm1::Menu(std::string_view name) const { return findChild<QMenu*>(Q(name)); }

void TForm1::FormCreate() {
  if (!FindInFolder(ProgramFolder(), "LP.dll"))
    Ui().MessageBox(kNoLpMessage, kAppTitle, MsgButtons::Ok, MsgIcon::Information);
  workbench_->PendingSelectionMode = 0;
  try {
    workbench_->DecimalPlaces = StartupDecimalPlaces(MyIniPath());
  } catch (const FileError&) {
    // A settings file that cannot be written does not stop the program.
    workbench_->DecimalPlaces = kDefaultDecimalPlaces;
  }
}

void TForm1::FormShow() {
  QWidget* tips = workbench_->Window("FrmTip");
  QCheckBox* box = tips ? tips->findChild<QCheckBox*>("CheckBox1") : nullptr;
  if (!box) return;
  bool show = true;
  try {
    show = TipsShownAtStart(MyIniPath());
  } catch (const FileError&) {
  }
  box->setChecked(show);
  if (!box->isChecked()) return;
  tips->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  tips->show();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Once the main window is on screen.
  QTimer::singleShot(0, this, &TForm1::FormShow);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, whatever other window is open.
  event->accept();
  QCoreApplication::quit();
}

}  // namespace numora
