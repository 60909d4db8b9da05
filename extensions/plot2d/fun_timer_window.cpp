/*
 * Runs script functions from timers and collects what they print in one text pane. A tick takes
 * the workspace lock, looks up the record's function, installs FunTimerOutput as the sink and
 * calls the function; the printed text comes back through the global pointer to the current
 * window. Ids start at 1, so a timer sits at index id - 1. Starting or stopping a timer also sets
 * the active flag of its record, which lives outside the window.
 */
#include "extensions/plot2d/fun_timer_window.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QThread>

#include "extensions/plot2d/fun_timer_dialog.h"
#include "extensions/plot2d/plot_texts.h"
#include "extensions/plot2d/timer_interval.h"
#include "platform/ui_service.h"

namespace numora::plot2d {

namespace {

FunTimerWindow* g_current = nullptr;

}  // namespace

FunTimerWindow::FunTimerWindow(ScriptEngine& engine, FunTimerRecords& records)
    : engine_(engine), records_(records) {
  setObjectName("FunTimerClass");
  setWindowTitle("FunTimer");
  setAttribute(Qt::WA_DeleteOnClose);
  QMenu* menu = menuBar()->addMenu("设置(&S)");
  QAction* settings = menu->addAction("计时器设置(&S)");
  settings->setShortcut(Qt::Key_F1);
  connect(settings, &QAction::triggered, this, &FunTimerWindow::OpenSettings);

  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName("30");
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setCentralWidget(edit_);
  edit_->setFocus();

  for (int i = 0; i < 3; ++i) connect(&timers_[i], &QTimer::timeout, this, [this, i] { TimerTick(i + 1); });
  g_current = this;
}

FunTimerWindow::~FunTimerWindow() {
  // The records are not the window's own, so their active flags have to be cleared before it goes.
  for (int id = 1; id <= 3; ++id) StopTimer(id);
  delete settings_.data();
  if (g_current == this) g_current = nullptr;
}

FunTimerWindow* FunTimerWindow::Current() { return g_current; }

void FunTimerWindow::OpenSettings() {
  if (settings_) return;
  settings_ = new FunTimerDialog(*this);
  settings_->show();
}

void FunTimerWindow::TimerTick(int id) {
  // A message box runs its own event loop, in which the timers go on ticking. Without this flag a
  // further tick could put a second box on top of the open one.
  if (warning_open_) return;
  if (!engine_.Lock(2)) {
    warning_open_ = true;
    Ui().MessageBox(kWorkspaceBusy, kFunTimerCaption, MsgButtons::Ok, MsgIcon::Warning, this);
    warning_open_ = false;
    return;
  }
  // A record whose function is not found leaves its timer running, and the next tick looks it up
  // again.
  if (TimerRecord* record = records_.ById(id)) {
    FunctionRef f;
    if (engine_.FunctionByName(record->name, f)) {
      engine_.SetOutputSink(&FunTimerOutput);
      if (engine_.Call(f, f.params) == 0) StopTimer(id);
    }
  }
  // Unlocked before the box below opens, so the workspace is not held while the user reads it.
  engine_.Unlock();
  // A function that ran past the time limit was interrupted: its timer
  // stops, or the next tick would freeze the program again.
  if (engine_.TakeInterrupted()) {
    StopTimer(id);
    warning_open_ = true;
    Ui().MessageBox(kTimerInterrupted, kFunTimerCaption, MsgButtons::Ok, MsgIcon::Warning, this);
    warning_open_ = false;
  }
}

void FunTimerWindow::StartTimer(int id) {
  TimerRecord* record = records_.ById(id);
  if (!record) return;
  QTimer& timer = timers_[id - 1];
  timer.stop();
  timer.start(TimerPeriod(record->interval));
  record->active = true;
}

void FunTimerWindow::StopTimer(int id) {
  TimerRecord* record = records_.ById(id);
  if (!record) return;
  timers_[id - 1].stop();
  record->active = false;
}

bool FunTimerWindow::TimerRunning(int id) const { return id >= 1 && id <= 3 && timers_[id - 1].isActive(); }

int FunTimerWindow::TimerInterval(int id) const {
  return id >= 1 && id <= 3 ? timers_[id - 1].interval() : 0;
}

void FunTimerWindow::AppendOutput(const QString& text) {
  // Moving to the end also drops a selection, which insertPlainText would otherwise replace with
  // the new text.
  QTextCursor cursor = edit_->textCursor();
  cursor.movePosition(QTextCursor::End);
  edit_->setTextCursor(cursor);
  edit_->insertPlainText(MakeRoomAtEnd(*edit_->document(), text, pane_limit_));
}

}  // namespace numora::plot2d

extern "C" void FunTimerOutput(const char16_t* text) {
  using numora::plot2d::FunTimerWindow;
  FunTimerWindow* window = FunTimerWindow::Current();
  if (!window || !text) return;
  // "\r\n" pieces become one line break in the pane.
  QString piece = QString::fromUtf16(text).replace("\r\n", "\n");
  if (QThread::currentThread() == window->thread()) {
    window->AppendOutput(piece);
    return;
  }
  // Widgets may be touched only on their own thread, so the text is queued there, with a copy of
  // it in the lambda.
  QMetaObject::invokeMethod(
      window, [window, piece] { window->AppendOutput(piece); }, Qt::QueuedConnection);
}
