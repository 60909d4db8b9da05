// The script window (TFrmqncom, "tavrix应用窗口"): the editor RichEdit1, the
// result pane RichEdit2, and the commands that load the engine and compile
// and run the editor's text. Showing the window loads the engine and the
// extensions; closing it frees them.
//
// A run happens on a thread of its own while the window is disabled; its
// output reaches RichEdit2 through a bounded buffer (output_buffer.h), taken
// in pieces so that the watchdog's box, shown by the GUI thread, is never
// kept waiting behind the output. The pane holds at most kResultPaneLimit
// characters, its newest (text_pane_room.h).
//
// The window is modal to its parent (the main window) only, so the windows
// the engine's libraries open without a parent stay usable while it is open.
#pragma once

#include <QMainWindow>
#include <memory>
#include <thread>

#include "core/startup.h"
#include "platform/grid_document.h"
#include "scripthost/engine_host.h"
#include "scripthost/output_buffer.h"
#include "scripthost/reference_data.h"
#include "scripthost/result_output.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace numora {

class TTestThread;
class Workbench;

class TFrmqncom : public QMainWindow, public ResultPane {
  Q_OBJECT

 public:
  // `wb` shows the extension list window; may be null (tests). `parent`: the
  // window it is modal to (the main window).
  explicit TFrmqncom(Workbench* wb = nullptr, QWidget* parent = nullptr);
  ~TFrmqncom() override;

  EngineHost& Host() { return *host_; }
  GridDocument& ExtensionList() { return list_; }
  // True from the compute command until its run has ended.
  bool Running() const { return running_; }
  // True while closing unloads the engine (it may wait for a window of an
  // extension that the user has to close).
  bool Unloading() const { return unloading_; }
  // The output on its way to the result pane (for the tests).
  const OutputBuffer& PendingOutput() const { return output_; }
  // The result pane's limit in characters (kResultPaneLimit; tests lower it).
  void SetPaneLimit(std::size_t limit) { pane_limit_ = limit; }

  // Commands.
  void tool1Click();  // "初始化"
  void tool2Click();  // "计算"
  void tool3Click();  // "全部清空"
  void file11Click();
  void pup11Click();                   // "字符统计"
  void pup12Click() { pup11Click(); }  // "行数统计": the same message
  void SpeedButton1Click();
  void SpeedButton2Click();
  // File, edit, font, colour, print and help commands, the result pane's
  // context menu and the reference lists (script_window_commands.cpp).
  void file1Click();   // "新建"
  void file2Click();   // "打开文件"
  void file4Click();   // "另存为"
  void file6Click();   // "背景颜色"
  void file7Click();   // "字体设置"
  void file8Click();   // "打印设置"
  void file9Click();   // "打印"
  void view1Click();   // "撤消"
  void view2Click();   // "剪切"
  void view3Click();   // "复制"
  void view4Click();   // "粘贴"
  void view9Click();   // "全选"
  void view10Click();  // "清除"
  void pup9Click();    // "字体设置" of the editor's context menu
  void pup10Click();   // "背景颜色" of the editor's context menu
  void MenuItem1Click();
  void MenuItem2Click();
  void MenuItem3Click();
  void MenuItem4Click();
  void MenuItem6Click();
  void MenuItem7Click();
  void MenuItem9Click();
  void MenuItem10Click();
  void help1Click();  // "帮助"
  void help2Click();  // "教程"
  void help3Click();  // "关于"
  void ListView1SelectItem(QTreeWidgetItem* item);
  void ListView2SelectItem(QTreeWidgetItem* item);
  void ListView3SelectItem(QTreeWidgetItem* item);
  void ListView1DblClick(QTreeWidgetItem* item);
  void ListView2DblClick(QTreeWidgetItem* item);
  void ListView3DblClick(QTreeWidgetItem* item);
  // Reports a compile failure in the windows: the result pane's caret to its
  // end, the failing part of the source selected in the editor.
  void ShowCompileError(int32_t code, int32_t begin, int32_t end);

  // ResultPane: any thread.
  void Append(std::u16string_view text) override;

  QPlainTextEdit* RichEdit1 = nullptr;
  QPlainTextEdit* RichEdit2 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QTreeWidget* ListView1 = nullptr;  // functions
  QTreeWidget* ListView2 = nullptr;  // operators
  QTreeWidget* ListView3 = nullptr;  // examples
  QPlainTextEdit* Memo1 = nullptr;   // the selected entry's description
  QMenu* PopupMenu1 = nullptr;       // the editor's context menu
  QMenu* PopupMenu2 = nullptr;       // the result pane's
  // 1 while the example index file is still to be written (it was missing
  // when the window was created).
  int Tag = 0;

 signals:
  void OutputPending();
  void RunFinished();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void FlushOutput();
  // Appends to the result pane; past its limit the oldest text makes room
  // (text_pane_room.h).
  void InsertIntoPane(std::u16string_view text);
  void FinishRun(const ComputeOutcome& outcome);
  void ShowWatchdogBox(int serial);
  void CloseWatchdogBox();
  void BuildMenus();
  void BuildCommandMenus(QMenu* file, QAction* exit_item, QMenu* tool);
  void BuildPopupMenus();
  QWidget* BuildReferencePanel();
  ExampleIndex ExampleIndexFile() const;
  void ReadExampleList();
  void ShowReferenceData();
  void WriteExampleIndex();
  void ParseReferenceData();
  void FillReferenceLists();
  void InsertKeyword(QTreeWidgetItem* item);
  void ChooseFont(QPlainTextEdit* edit);
  void ChooseBackground(QPlainTextEdit* edit);
  void Undo(QPlainTextEdit* edit);
  void Cut(QPlainTextEdit* edit);
  void Copy(QPlainTextEdit* edit);
  void Paste(QPlainTextEdit* edit);
  void SelectAll(QPlainTextEdit* edit);
  void ClearText(QPlainTextEdit* edit);
  // Empties the editor and gives its memory back ("新建", "全部清空").
  void EmptyEditor();

  Workbench* wb_;
  GridDocument list_;
  std::vector<ReferenceRecord> function_records_;
  std::vector<ReferenceRecord> operator_records_;
  std::vector<std::string> examples_;
  ExampleIndex example_index_{""};  // as read when the list was filled
  std::unique_ptr<EngineHost> host_;
  ResultPane* previous_pane_ = nullptr;

  OutputBuffer output_;
  std::size_t pane_limit_;
  bool after_cr_ = false;  // the last output ended with a CR

  bool running_ = false;
  bool unloading_ = false;
  bool watchdog_box_open_ = false;
  int run_serial_ = 0;
  std::thread worker_;
  std::shared_ptr<TTestThread> watchdog_;
};

// The factories of the script window and, after it, the extension list
// window, which shows the script window's list (script_windows_binding.cpp).
WindowFactoryTable ScriptWindowFactories();

}  // namespace numora
