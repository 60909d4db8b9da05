#include "extensions/plot2d/qn2d_windows.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>

#include "extensions/plot2d/fun_timer_window.h"
#include "extensions/plot2d/plot_window.h"

namespace numora::plot2d {

Qn2dWindows* Qn2dWindows::Create(PlotState& plot, ScriptEngine& engine, FunTimerRecords& timers) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  auto* windows = new Qn2dWindows(plot, engine, timers);
  windows->moveToThread(QCoreApplication::instance()->thread());
  // Once the program's event loop has ended, unloading waits for nobody.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, windows, [windows] { windows->program_ending_ = true; });
  return windows;
}

Qn2dWindows::Qn2dWindows(PlotState& plot, ScriptEngine& engine, FunTimerRecords& timers)
    : plot_state_(plot), engine_(engine), timers_(timers) {}

Qn2dWindows::~Qn2dWindows() {
  delete fun_timer_.data();
  delete plot_.data();
}

FunTimerWindow* Qn2dWindows::FunTimer() const { return fun_timer_.data(); }
PlotWindow* Qn2dWindows::Plot() const { return plot_.data(); }

void Qn2dWindows::OnGuiThread(const std::function<void()>& f) {
  if (QThread::currentThread() == thread())
    f();
  else
    QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection);
}

void Qn2dWindows::OpenFunTimer(bool auto_close) {
  OnGuiThread([&] {
    if (fun_timer_) return;
    fun_timer_auto_close_ = auto_close;
    fun_timer_ = new FunTimerWindow(engine_, timers_);
    fun_timer_->show();
  });
}

void Qn2dWindows::OpenPlot(bool auto_close) {
  OnGuiThread([&] {
    if (plot_) return;
    plot_auto_close_ = auto_close;
    plot_ = new PlotWindow(plot_state_, engine_);
    plot_->show();
  });
}

void Qn2dWindows::PlotEvaluated(bool reported) {
  OnGuiThread([&] {
    if (reported) PlotWindow::ReportRemovals(plot_);
    if (plot_) plot_->Repaint();
  });
}

void Qn2dWindows::SyncPlotTimer(bool timer_set) {
  OnGuiThread([&] {
    if (!plot_) return;
    if (!plot_state_.timer_on) {
      if (plot_->TimerRunning()) plot_->StopPlotTimer();
    } else if (timer_set) {
      plot_->StartPlotTimer();
    }
  });
}

void Qn2dWindows::PostPlotRefresh() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (plot_) plot_->RefreshAll();
      },
      Qt::QueuedConnection);
}

namespace {

template <typename W>
void CloseOrAwait(QPointer<W>& window, bool auto_close, bool program_ending) {
  if (!window) return;
  // A window the user closed already is only waiting for its deletion; and
  // when the program itself is ending nobody is left to close one.
  if (!auto_close && window->isVisible() && !program_ending && !QCoreApplication::closingDown()) {
    QEventLoop loop;
    QObject::connect(window.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Whatever ended the wait, the window goes before its library does.
  delete window.data();
}

}  // namespace

void Qn2dWindows::CloseAll() {
  // A FunTimer window left open for the user no longer ticks: the engine
  // refuses every tick while it unloads, and each refusal would put up a box
  // in front of the window the user is to close.
  if (fun_timer_ && !fun_timer_auto_close_)
    for (int id = 1; id <= 3; ++id) fun_timer_->StopTimer(id);
  CloseOrAwait(fun_timer_, fun_timer_auto_close_, program_ending_);
  CloseOrAwait(plot_, plot_auto_close_, program_ending_);
}

}  // namespace numora::plot2d
