// The chart window "图表": a line chart of a formula typed in its top strip
// or of data a command hands over.
//
// A command that charts data hides the formula strip, fills the series and
// shows the window:
//
//   ShowDataChart(wb, points);      // Panel1 hidden, series cleared and filled
//   ShowFormulaChart(wb);           // Panel1 shown, series as last left
#pragma once

#include <QDialog>
#include <vector>

#include "core/chart_series.h"
#include "core/numeric/expression_parser.h"

class QChart;
class QChartView;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QValueAxis;

namespace numora {

class Workbench;

class TPlot : public QDialog {
  Q_OBJECT

 public:
  explicit TPlot(QWidget* parent = nullptr);
  ~TPlot() override;

  // The formula strip: "Y=" Edit1, "X=" Edit2, "到" Edit3, "步长" Edit4 and
  // "函数绘图" Button1.
  QWidget* Panel1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QPushButton* Button1 = nullptr;
  QChartView* Chart = nullptr;
  // The points on the chart; RefreshChart() draws them (a show does too).
  ChartSeries LineSeries;
  TParser Parser1;

  // "函数绘图": plots Edit1 over Edit2..Edit3 in steps of Edit4. An error
  // ends it with its message (inside the command wrapper); the points
  // computed before it stay on the chart. False when an error ended it.
  bool Button1Click();

  // Draws LineSeries on the chart and fits the axes to it.
  void RefreshChart();
  // The series the chart draws (tests).
  QLineSeries* DrawnSeries() const { return drawn_; }
  QValueAxis* BottomAxis() const { return bottom_; }
  QValueAxis* LeftAxis() const { return left_; }

  void setVisible(bool visible) override;

 private:
  QLineSeries* drawn_ = nullptr;
  QValueAxis* bottom_ = nullptr;
  QValueAxis* left_ = nullptr;
};

// The chart window of the workbench ("Plot"); nullptr when it was not created.
TPlot* PlotWindow(Workbench& wb);
// A data chart: hides the formula strip, replaces the series with the points
// (X kept in ascending order) and shows the window modally. False when the
// window does not exist.
bool ShowDataChart(Workbench& wb, const std::vector<ChartPoint>& points);
// The formula plot: shows the formula strip and the window modally.
bool ShowFormulaChart(Workbench& wb);

}  // namespace numora
