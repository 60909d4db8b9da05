// The two windows of the qn2d module, FunTimer and Plot: at most one of each,
// opened by script functions (which may run on the script thread; the
// windows live on the GUI thread) and closed by the user or at unload.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "extensions/plot2d/fun_timer_records.h"
#include "extensions/plot2d/plot_state.h"
#include "extensions/plot2d/script_engine.h"

namespace numora::plot2d {

class FunTimerWindow;
class PlotWindow;

class Qn2dWindows : public QObject {
  Q_OBJECT

 public:
  // Null when the process has no widget application: then no window opens.
  static Qn2dWindows* Create(PlotState& plot, ScriptEngine& engine, FunTimerRecords& timers);
  ~Qn2dWindows() override;

  // Opens the window when none is open; auto_close decides what unloading
  // does with it (closes it, or waits until the user closes it).
  void OpenFunTimer(bool auto_close);
  void OpenPlot(bool auto_close);
  // After Plot evaluated the items: the report of removed items, a repaint.
  void PlotEvaluated(bool reported);
  // After Plot ran its keywords: a plot timer that Iclear or Itimer turned
  // off stops; one that Itimer turned on (`timer_set`) starts again in an
  // open window, with the dynamic arrays active, as it starts in a new one.
  void SyncPlotTimer(bool timer_set = false);
  // PlotExe: the plot window refreshes its dynamic arrays (later, on its thread).
  void PostPlotRefresh();
  // Unloading: closes the windows that close automatically and waits for
  // the user to close the others, unless the program is ending.
  void CloseAll();

  FunTimerWindow* FunTimer() const;
  PlotWindow* Plot() const;
  bool PlotAutoClose() const { return plot_auto_close_; }

 private:
  Qn2dWindows(PlotState& plot, ScriptEngine& engine, FunTimerRecords& timers);
  // Runs f on the GUI thread and waits for it.
  void OnGuiThread(const std::function<void()>& f);

  PlotState& plot_state_;
  ScriptEngine& engine_;
  FunTimerRecords& timers_;
  QPointer<FunTimerWindow> fun_timer_;
  QPointer<PlotWindow> plot_;
  bool fun_timer_auto_close_ = true;
  bool plot_auto_close_ = true;
  bool program_ending_ = false;
};

}  // namespace numora::plot2d
