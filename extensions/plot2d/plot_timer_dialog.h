// DlgPlotTimer "Plot 计时器设置": the interval of the plot timer, started
// and stopped. Modeless.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace numora::plot2d {

class PlotWindow;

class PlotTimerDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PlotTimerDialog(PlotWindow& window);
  ~PlotTimerDialog() override;

  QLineEdit* interval = nullptr;  // 502
  QPushButton* start = nullptr;   // 503
  QPushButton* stop = nullptr;    // 504

 private:
  PlotWindow& window_;
};

}  // namespace numora::plot2d
