/*
 * Sets up the main window: the grid over the document, the workbench that runs the commands, and
 * the menus and tool bar that send item names to it. The grid reports where the mouse goes down
 * and up, and the workbench is told both cells. The command table links menu items to the windows
 * they open. Startup settings are read during construction, whereas the tips window waits until
 * the main window has been shown.
 */
#include "core/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "core/command_registry.h"
#include "core/main_menu_table.h"
#include "core/startup_settings.h"
#include "core/window_chrome.h"
#include "platform/errors.h"
#include "platform/grid_view.h"
#include "platform/library_loader.h"
#include "platform/program_folder.h"
#include "platform/qt_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

constexpr std::string_view kNoLpMessage = "没有找到LP.dll文件，有些软件无法计算！";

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

  // The order is fixed: the workbench takes a reference to the grid, and the menus and tool bar
  // need the workbench for its status and for running commands. FormCreate comes last because it
  // writes settings into the workbench.
  BuildGrid();
  workbench_ = std::make_unique<Workbench>(document_, *VqGrid1);
  workbench_->RegisterWindow("Form1", this);
  BuildChrome();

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
  // The workbench holds a reference to the grid, so it goes before the grid does. Deleting the
  // grid by hand also takes it off its parent's list of children, so it is not freed twice.
  workbench_.reset();
  delete VqGrid1;
  VqGrid1 = nullptr;
}

void TForm1::BuildGrid() {
  VqGrid1 = BuildCentralGrid(*this, document_);
  RichEdit1 = BuildHiddenEditor(*VqGrid1, "RichEdit1");
  MemoSQL = BuildHiddenEditor(*VqGrid1, "MemoSQL");
}

void TForm1::BuildChrome() {
  const ChromeCommand run = [this](const std::string& item) { workbench_->Run(item); };
  const ChromeTables tables{ToolButtonTable(), MainMenuTable(), PopupMenuTable(), PopupCommandAliases()};
  const Chrome chrome = numora::BuildChrome(*this, *VqGrid1, tables, workbench_->Status(), run);
  ToolBar1 = chrome.tool_bar;
  panels_ = chrome.status;
  PopupMenu1 = chrome.popup;
}

CommandTable MainWindowCommands() {
  CommandTable table;
  for (const auto& [item, instance] : kNavigation) {
    const std::string name(instance);
    table.push_back({item, [name](Workbench& wb) {
                       // A window already open without being modal (the tips
                       // window at start) is closed first, then shown modally.
                       if (QWidget* window = wb.Window(name);
                           window && window->isVisible() && !window->isModal())
                         window->hide();
                       // Qt applies a change of modality only when a window is next shown, which
                       // is why a visible window had to be hidden first.
                       wb.ShowWindowModal(name);
                     }});
  }
  table.push_back({"file14", [](Workbench&) { QCoreApplication::quit(); }});
  return table;
}

QAction* TForm1::Action(std::string_view name) const { return findChild<QAction*>(Q(name)); }

QMenu* TForm1::Menu(std::string_view name) const { return findChild<QMenu*>(Q(name)); }

void TForm1::FormCreate() {
  // A missing library only brings up a message; startup goes on.
  if (!FindInFolder(ProgramFolder(), "LP.dll"))
    Ui().MessageBox(kNoLpMessage, kAppTitle, MsgButtons::Ok, MsgIcon::Information);
  workbench_->PendingSelectionMode = 0;
  // Either failure leaves the default number of decimal places, but only a settings file that is
  // too large is reported to the user.
  try {
    workbench_->DecimalPlaces = StartupDecimalPlaces(MyIniPath());
  } catch (const MyIniTooLargeError& e) {
    Ui().ShowMessage(e.what());
    workbench_->DecimalPlaces = kDefaultDecimalPlaces;
  } catch (const FileError&) {
    // A settings file that cannot be written does not stop the program.
    workbench_->DecimalPlaces = kDefaultDecimalPlaces;
  }
}

void TForm1::FormShow() {
  QWidget* tips = workbench_->Window("FrmTip");
  QCheckBox* box = tips ? tips->findChild<QCheckBox*>("CheckBox1") : nullptr;
  if (!box) return;
  // Stays true when the settings cannot be read, so the tips appear in that case too.
  bool show = true;
  try {
    show = TipsShownAtStart(MyIniPath());
  } catch (const FileError&) {
  }
  box->setChecked(show);
  if (!box->isChecked()) return;
  // Changing a window flag hides the widget in Qt, so this has to come before show(). The window
  // is shown without being modal, the case the navigation commands check for.
  tips->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  tips->show();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events come again whenever the window is hidden and shown, but the tips belong to the
  // first time only. The zero timer then runs FormShow once control is back in the event loop.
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
