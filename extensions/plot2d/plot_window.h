// The plot window "Plot": its canvas paints the plot state; the window runs
// the plot timer that refreshes dynamic arrays (plot_window_timer.cpp),
// answers PlotExe, saves and copies its picture (plot_window_picture.cpp) and
// opens the plot dialogs from its menus (plot_window_menus.cpp).
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "extensions/plot2d/plot_canvas.h"
#include "extensions/plot2d/plot_state.h"
#include "extensions/plot2d/script_engine.h"

namespace numora::plot2d {

class PlotSelectDialog;
class PlotTimerDialog;

inline constexpr const char* kPlotCaption = "QN2D::Plot";
inline constexpr const char* kItemsRemoved = "删除了一些不存在或不符合要求的项目！";

class PlotWindow : public QMainWindow {
  Q_OBJECT

 public:
  PlotWindow(PlotState& state, ScriptEngine& engine);
  ~PlotWindow() override;

  PlotCanvas* Canvas() const { return canvas_; }
  PlotSelectDialog* SelectDialog() const;
  PlotTimerDialog* TimerDialog() const;

  // Command 80: the modal curve dialog, then the items evaluated again.
  void OpenCurveDialog();
  // Command 81: the modeless data-selection dialog, when not open.
  void OpenSelectDialog();
  // Command 500: the modeless timer dialog, when not open.
  void OpenTimerDialog();
  // Command 509: the modal parameter dialog.
  void OpenParameterDialog();
  // A left double click in the client area: the data-selection pick.
  void DoubleClicked(QPoint at);

  // The timer dialog's view of the plot timer.
  int TimerIntervalSetting() const { return state_.timer_interval; }
  void StartTimerFromDialog(int interval);
  void StopTimerFromDialog();
  // Invalidates the whole client area.
  void Repaint();
  // The message box reporting removed items, owned by `owner`.
  static void ReportRemovals(QWidget* owner);
  // After an evaluation the host interrupted at its time limit: the plot
  // timer stops and a message says so.
  void ReportInterruption();

  // PlotExe: all dynamic arrays refreshed, removals reported, repainted.
  void RefreshAll();
  // One tick of the plot timer.
  void TimerTick();
  bool TimerRunning() const { return timer_.isActive(); }
  int TimerInterval() const { return timer_.interval(); }
  void StartPlotTimer();
  void StopPlotTimer();

  // Command 82: the items' ranges in the data text viewer.
  void ShowDataText();
  // Command 83: the picture as a bitmap file.
  void SavePicture();
  // Command 84: the picture on the clipboard.
  void CopyPicture();
  // Command 85 and 86.
  void ShowHelp();
  void ShowAbout();
  // The client area's picture as painted now.
  QImage Capture();

  // Shows a text in the modal data text viewer, unless one is shown already.
  void ShowText(const QString& text);

 private:
  PlotState& state_;
  ScriptEngine& engine_;
  void BuildMenus();
  void CloseSelectDialog();

  QPointer<PlotCanvas> canvas_;
  QPointer<PlotSelectDialog> select_;
  QPointer<PlotTimerDialog> timer_dialog_;
  QTimer timer_;
  bool data_text_shown_ = false;
};

}  // namespace numora::plot2d
