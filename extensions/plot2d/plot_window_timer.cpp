// The plot timer: started and stopped from the timer dialog, each tick
// refreshing the dynamic arrays; PlotExe's refresh of all of them; and what
// follows an evaluation the host interrupted.
#include "extensions/plot2d/plot_evaluation.h"
#include "extensions/plot2d/plot_texts.h"
#include "extensions/plot2d/plot_window.h"
#include "extensions/plot2d/timer_interval.h"
#include "platform/ui_service.h"

namespace numora::plot2d {

void PlotWindow::StartTimerFromDialog(int interval) {
  WorkspaceLock lock(engine_, 2);
  if (!lock.Held()) return;
  // The value is stored as entered; the minimum is applied only when the timer starts, so a 0
  // shows again as 0 in the next dialog.
  state_.timer_interval = interval;
  StartPlotTimer();
}

void PlotWindow::StopTimerFromDialog() {
  WorkspaceLock lock(engine_, 2);
  if (!lock.Held()) return;
  StopPlotTimer();
}

void PlotWindow::ReportInterruption() {
  if (!engine_.TakeInterrupted()) return;
  // Read before the stop, because it selects the message text.
  const bool had_timer = timer_.isActive();
  timer_.stop();
  {
    WorkspaceLock lock(engine_, 2);
    if (lock.Held()) state_.timer_on = false;
  }
  Ui().MessageBox(had_timer ? kTimerInterrupted : kEvaluationInterrupted, kPlotCaption, MsgButtons::Ok,
                  MsgIcon::Warning, this);
}

void PlotWindow::StartPlotTimer() {
  ActivateInputArrays(state_);
  // An interval of 3 runs at 10 ms, one of 250 at 250 ms. Starting a running timer restarts it
  // with the new period.
  timer_.start(TimerPeriod(state_.timer_interval));
  state_.timer_on = true;
}

void PlotWindow::StopPlotTimer() {
  timer_.stop();
  state_.timer_on = false;
}

// A refused lock skips only this refresh; the timer keeps running and the next tick tries again.
// With the lock held and no active input array left, the timer stops itself.
void PlotWindow::TimerTick() {
  CloseSelectDialog();
  bool reported = false;
  {
    WorkspaceLock lock(engine_, 2);
    if (lock.Held()) {
      if (AnyActiveInputArray(state_))
        reported = RefreshDynamicArrays(state_, engine_, RefreshMode::kTimer);
      else
        StopPlotTimer();
    }
  }
  if (reported) ReportRemovals(this);
  ReportInterruption();
  Repaint();
}

// Follows the order of TimerTick, but refreshes in mode kAll without testing for active arrays
// first.
void PlotWindow::RefreshAll() {
  CloseSelectDialog();
  bool reported = false;
  {
    WorkspaceLock lock(engine_, 2);
    if (lock.Held()) reported = RefreshDynamicArrays(state_, engine_, RefreshMode::kAll);
  }
  if (reported) ReportRemovals(this);
  ReportInterruption();
  Repaint();
}

}  // namespace numora::plot2d
