// The computation window "单独计算窗口" (FrmHTY): a second grid window in which
// the main window's hand-off commands are computed. Its grid, menus, tool bar
// and status bar mirror its TaskBench, which holds everything the commands
// work with; this class only shows it.
#pragma once

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "computewin/task_bench.h"
#include "core/startup.h"
#include "platform/grid_document.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace numora {

class GridView;
class Workbench;

class TFrmHTY : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFrmHTY(Workbench& main, QWidget* parent = nullptr);
  ~TFrmHTY() override;

  TaskBench& Bench() { return *bench_; }
  GridDocument& Document() { return document_; }

  GridView* VqGrid1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QPlainTextEdit* RichEdit1 = nullptr;

  // An item, tool button or pop-up item by object name; a top menu's action
  // is "<name>Action". nullptr when there is none.
  QAction* Action(std::string_view name) const;
  QMenu* Menu(std::string_view name) const;
  QLabel* StatusPanel(int index) const { return panels_.at(index); }

 private:
  void BuildGrid();
  // Tool bar, status bar, menu bar mirroring the bench's menus, and the
  // grid's pop-up menu.
  void BuildChrome();
  void MirrorMenu(std::string_view name, bool visible);

  GridDocument document_;
  std::unique_ptr<TaskBench> bench_;
  std::array<QLabel*, StatusPanels::kCount> panels_{};
  std::map<std::string, QAction*, std::less<>> menu_actions_;
};

// The window's own item (退出) and its command.
TaskCommandTable TaskWindowCommands();
// The window's factory.
WindowFactoryTable TaskWindowFactories();

}  // namespace numora
