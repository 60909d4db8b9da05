// DlgPlotCurveSet "Plot 曲线设置": colour, thickness, shape, number of points
// and visibility of one plot item, and the attributes of the selection mark.
#pragma once

#include <QDialog>

#include "extensions/plot2d/plot_state.h"
#include "extensions/plot2d/script_engine.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace numora::plot2d {

// A number of points above kMaxPlotPoints typed into "绘图点数".
inline constexpr const char* kTooManyPoints = "绘图点数不能超过1000000！";

class PlotCurveDialog : public QDialog {
  Q_OBJECT

 public:
  PlotCurveDialog(PlotState& state, ScriptEngine& engine, QWidget* parent);

  QLabel* kind_label = nullptr;    // 350
  QListWidget* items = nullptr;    // 351
  QPushButton* choose = nullptr;   // 353
  QLineEdit* thickness = nullptr;  // 355
  QComboBox* shape = nullptr;      // 357
  QLineEdit* points = nullptr;     // 359
  QCheckBox* visible = nullptr;    // 360
  QPushButton* apply = nullptr;    // 361
  QPushButton* as_mark = nullptr;  // 362
  QWidget* swatch_widget = nullptr;

  uint32_t Swatch() const { return swatch_; }  // 0x00BBGGRR
  void SetSwatch(uint32_t bgr);

  void Select(int index);
  void ChooseColour();
  void Apply();
  void UseAsMark();

 private:
  PlotState& state_;
  ScriptEngine& engine_;
  int selected_ = -2;
  uint32_t swatch_ = 0;
};

}  // namespace numora::plot2d
