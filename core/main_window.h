// The main window "Mathorium-numora": the data grid VqGrid1, the tool bar,
// the eight-panel status bar, the main menu built from the menu table and the
// grid's pop-up menu. Commands run through the window's Workbench.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <string_view>

#include "core/command_registry.h"
#include "core/workbench.h"
#include "platform/grid_document.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace numora {

class GridView;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  Workbench& Bench() { return *workbench_; }
  GridDocument& Document() { return document_; }

  GridView* VqGrid1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  // Hidden text buffers of the file commands, children of the grid.
  QPlainTextEdit* RichEdit1 = nullptr;
  QPlainTextEdit* MemoSQL = nullptr;

  // The action of a menu item, tool-bar button or pop-up item by object name;
  // the menu of a top menu by its name. nullptr when there is none.
  QAction* Action(std::string_view name) const;
  QMenu* Menu(std::string_view name) const;
  QLabel* StatusPanel(int index) const { return panels_.at(index); }

  // Creation: the "LP.dll" warning, PendingSelectionMode and DecimalPlaces.
  void FormCreate();
  // First show: the tips window according to "MyINI".
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildGrid();
  // Tool bar, status bar, menu bar and the grid's pop-up menu.
  void BuildChrome();

  GridDocument document_;
  std::unique_ptr<Workbench> workbench_;
  std::array<QLabel*, StatusPanels::kCount> panels_{};
  bool shown_ = false;
};

// The main window's own items: the navigation items, each showing its window
// modally, and 退出, which ends the program.
CommandTable MainWindowCommands();

}  // namespace numora
