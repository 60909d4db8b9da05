// The plot window's client area: paints the plot state under the workspace
// lock and passes left double clicks on.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "extensions/plot2d/plot_painter.h"
#include "extensions/plot2d/plot_state.h"
#include "extensions/plot2d/script_engine.h"

namespace numora::plot2d {

class PlotCanvas : public QWidget {
  Q_OBJECT

 public:
  PlotCanvas(PlotState& state, ScriptEngine& engine, QWidget* parent);
  // The selection cross, when the data-selection dialog marks a point.
  std::function<std::optional<SelectionMark>()> mark;
  std::function<void(QPoint)> double_clicked;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  PlotState& state_;
  ScriptEngine& engine_;
  QImage painted_;  // the last picture painted under the lock
  // Paints again after a paint the workspace lock refused. A member, not a
  // free single-shot timer: nothing of this library may fire after unload.
  QTimer retry_;
};

}  // namespace numora::plot2d
