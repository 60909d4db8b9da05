// The FunTimer window: a text pane into which up to three global script
// functions, called again and again by timers, print.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <cstddef>

#include "extensions/plot2d/fun_timer_dialog.h"
#include "extensions/plot2d/fun_timer_records.h"
#include "extensions/plot2d/script_engine.h"
#include "platform/text_pane_room.h"

class QPlainTextEdit;

namespace numora::plot2d {

inline constexpr const char* kFunTimerCaption = "QN2D::FunTimer";
inline constexpr const char* kWorkspaceBusy = "Tavrix工作区被占用或程序即将关闭，无法执行这项操作！";

class FunTimerWindow : public QMainWindow {
  Q_OBJECT

 public:
  FunTimerWindow(ScriptEngine& engine, FunTimerRecords& records);
  ~FunTimerWindow() override;

  QPlainTextEdit* Edit() const { return edit_; }
  FunTimerDialog* Settings() const { return settings_; }
  FunTimerRecords& Records() { return records_; }

  // Command 31 (menu and F1): the settings dialog, when none is open.
  void OpenSettings();
  // One tick of timer `id` (1..3): calls the record's function under the
  // workspace lock; a result of 0 stops the timer.
  void TimerTick(int id);
  // Sets the timer of the record on this window with its interval and marks
  // it active (restarting it when it ran).
  void StartTimer(int id);
  // Kills the timer when active and marks it inactive.
  void StopTimer(int id);
  bool TimerRunning(int id) const;
  int TimerInterval(int id) const;

  // Appends text at the end of the pane as one undoable edit. The pane
  // keeps at most its limit of characters, its newest (text_pane_room.h).
  void AppendOutput(const QString& text);
  // The pane's limit in characters (kResultPaneLimit; tests lower it).
  void SetPaneLimit(std::size_t limit) { pane_limit_ = limit; }
  // The window that FunTimerOutput writes to (null when none is open).
  static FunTimerWindow* Current();

 private:
  ScriptEngine& engine_;
  FunTimerRecords& records_;
  QPlainTextEdit* edit_ = nullptr;
  QPointer<FunTimerDialog> settings_;
  std::array<QTimer, 3> timers_;
  bool warning_open_ = false;
  std::size_t pane_limit_ = kResultPaneLimit;
};

}  // namespace numora::plot2d

// The output sink the window installs under the key "QnMessage" while a
// timer's function runs.
extern "C" void FunTimerOutput(const char16_t* text);
