// DlgPlotParaSet "Plot 参数设置": the plot parameters (script functions p(d)
// that add d to what they stand for and return the new value) and the x and
// y ranges, stepped, reset, widened and narrowed.
#pragma once

#include <QDialog>
#include <functional>

#include "extensions/plot2d/plot_state.h"
#include "extensions/plot2d/script_engine.h"

class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace numora::plot2d {

class PlotParameterDialog : public QDialog {
  Q_OBJECT

 public:
  // after_change: evaluate the items (when asked) and report and repaint.
  PlotParameterDialog(PlotState& state, ScriptEngine& engine, std::function<void(bool evaluate)> after_change,
                      QWidget* parent);

  QListWidget* parameters = nullptr;  // 511
  QLineEdit* current = nullptr;       // 513
  QLineEdit* increment = nullptr;     // 515
  QLineEdit* xmin = nullptr;          // 521
  QLineEdit* xmax = nullptr;          // 523
  QLineEdit* xstep = nullptr;         // 525
  QLineEdit* ymin = nullptr;          // 536
  QLineEdit* ymax = nullptr;          // 538
  QLineEdit* ystep = nullptr;         // 540
  // The buttons by their control ids (516..518, 526..533, 541..548).
  QPushButton* Button(int id) const;

  void SelectParameter(int row);
  // "增加" (+1), "减少" (-1) and "重置" (0) of the selected parameter.
  void StepParameter(int direction);

 private:
  struct Axis {
    double* lo;
    double* hi;
    double* step;
    QLineEdit* lo_edit;
    QLineEdit* hi_edit;
    QLineEdit* step_edit;
  };
  void AddAxisButtons(Axis axis, int first_id, QGridLayout* grid, int row);
  void StepEnd(Axis axis, bool low, int direction);
  void ResetEnd(Axis axis, bool low);
  void Widen(Axis axis, bool widen);
  void ShowRanges();

  PlotState& state_;
  ScriptEngine& engine_;
  std::function<void(bool)> after_change_;
  int selected_ = -1;
};

}  // namespace numora::plot2d
