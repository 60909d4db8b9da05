// The script window (TFrmqncom, "tavrix应用窗口"): the editor RichEdit1, the
// result pane RichEdit2, and the commands that load the engine and compile
// and run the editor's text. Showing the window loads the engine and the
// extensions; closing it frees them.
//
// A run happens on a thread of its own while the window is disabled; its
// output reaches RichEdit2 through queued signals, appended. The watchdog's
// box is shown by the GUI thread.
#pragma once

#include <QMainWindow>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/grid_document.h"
#include "scripthost/engine_host.h"
#include "scripthost/result_output.h"

class QAction;
class QPlainTextEdit;
class QPushButton;

namespace numora {

class TTestThread;
class Workbench;

class TFrmqncom : public QMainWindow, public ResultPane {
  Q_OBJECT

 public:
  // `wb` shows the extension list window; may be null (tests).
  explicit TFrmqncom(Workbench* wb = nullptr, QWidget* parent = nullptr);
  ~TFrmqncom() override;

  EngineHost& Host() { return *host_; }
  GridDocument& ExtensionList() { return list_; }
  // True from the compute command until its run has ended.
  bool Running() const { return running_; }

  // Commands.
  void tool1Click();  // "初始化"
  void tool2Click();  // "计算"
  void tool3Click();  // "全部清空"
  void file11Click();
  void pup11Click();                   // "字符统计"
  void pup12Click() { pup11Click(); }  // "行数统计": the same message
  void SpeedButton1Click();
  void SpeedButton2Click();
  // Reports a compile failure in the windows: the result pane's caret to its
  // end, the failing part of the source selected in the editor.
  void ShowCompileError(int32_t code, int32_t begin, int32_t end);

  // ResultPane: any thread.
  void Append(std::u16string_view text) override;

  QPlainTextEdit* RichEdit1 = nullptr;
  QPlainTextEdit* RichEdit2 = nullptr;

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
  void FinishRun(const ComputeOutcome& outcome);
  void ShowWatchdogBox(int serial);
  void CloseWatchdogBox();
  void BuildMenus();
  void AddCountActions(QPlainTextEdit* edit);

  Workbench* wb_;
  GridDocument list_;
  std::unique_ptr<EngineHost> host_;
  ResultPane* previous_pane_ = nullptr;

  std::mutex output_mutex_;
  std::u16string pending_output_;

  bool running_ = false;
  bool watchdog_box_open_ = false;
  int run_serial_ = 0;
  std::thread worker_;
  std::shared_ptr<TTestThread> watchdog_;
};

}  // namespace numora
