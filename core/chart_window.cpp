/*
 * Builds the chart dialog and keeps what it draws in step with LineSeries, the list of points that
 * both the formula plot and the data charts fill. Changing LineSeries alone draws nothing:
 * RefreshChart copies it into the Qt series and refits the axes. The two Show functions choose
 * whether the formula strip is visible, then open the window modally through the workbench.
 */
#include "core/chart_window.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/formula_plot.h"
#include "core/workbench.h"
#include "platform/command_runner.h"

namespace numora {

namespace {

QLineEdit* AddInput(QHBoxLayout* row, QWidget* parent, const char* label, const char* name, const char* text,
                    int width) {
  row->addWidget(new QLabel(label, parent));
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setMinimumWidth(width);
  // The wide formula field takes three shares of spare width to one for each 60-pixel field.
  row->addWidget(edit, width > 100 ? 3 : 1);
  return edit;
}

// The range of finite values, widened when it is a single value; 0..1 when
// there is none.
std::pair<double, double> FiniteRange(const std::vector<ChartPoint>& points, double ChartPoint::*member) {
  // The bounds start inverted, so the first finite value sets both, and low still above high after
  // the loop means none was found.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const ChartPoint& p : points) {
    const double v = p.*member;
    // An infinity or NaN, such as a logarithm at 0 can give, would make the axis range unusable.
    if (!std::isfinite(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (low > high) return {0, 1};
  // A lone value 5 becomes 4 to 6, since an axis needs some extent.
  if (low == high) return {low - 1, high + 1};
  return {low, high};
}

}  // namespace

TPlot::TPlot(QWidget* parent) : QDialog(parent) {
  setObjectName("Plot");
  setWindowTitle("图表");
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* strip = new QHBoxLayout(Panel1);
  Edit1 = AddInput(strip, Panel1, "Y=", "Edit1", "ln(x)", 200);
  Edit2 = AddInput(strip, Panel1, "X=", "Edit2", "1", 60);
  Edit3 = AddInput(strip, Panel1, "到", "Edit3", "100", 60);
  Edit4 = AddInput(strip, Panel1, "步长", "Edit4", "0.01", 60);
  Button1 = new QPushButton("函数绘图", Panel1);
  Button1->setObjectName("Button1");
  strip->addWidget(Button1);

  auto* chart = new QChart;
  chart->setTitle("TChart");
  chart->legend()->hide();
  chart->setBackgroundBrush(Qt::white);
  chart->setPlotAreaBackgroundVisible(false);
  drawn_ = new QLineSeries;
  drawn_->setObjectName("LineSeries");
  drawn_->setColor(Qt::red);
  drawn_->setPointLabelsVisible(false);
  chart->addSeries(drawn_);
  bottom_ = new QValueAxis;
  bottom_->setTitleText("X");
  left_ = new QValueAxis;
  left_->setTitleText("Y");
  chart->addAxis(bottom_, Qt::AlignBottom);
  chart->addAxis(left_, Qt::AlignLeft);
  // Attaching works only once the series and both axes belong to the same chart, so it follows the
  // add calls.
  drawn_->attachAxis(bottom_);
  drawn_->attachAxis(left_);
  // The view takes ownership of the chart, which already owns the series and axes.
  Chart = new QChartView(chart, this);
  Chart->setObjectName("Chart");
  Chart->setRenderHint(QPainter::Antialiasing, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(Chart, 1);
  resize(700, 480);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TPlot::~TPlot() = default;

bool TPlot::Button1Click() {
  const FormulaPlotInputs inputs{Edit1->text().toStdString(), Edit2->text().toStdString(),
                                 Edit3->text().toStdString(), Edit4->text().toStdString()};
  const bool done = RunCommand([&] { PlotFormula(Parser1, LineSeries, inputs); });
  RefreshChart();  // what was computed before an error stays on the chart
  return done;
}

void TPlot::RefreshChart() {
  const std::vector<ChartPoint>& points = LineSeries.Points();
  QList<QPointF> drawn;
  drawn.reserve(static_cast<qsizetype>(points.size()));
  for (const ChartPoint& p : points) drawn.append(QPointF(p.x, p.y));
  // Replaces the points in one call, so the chart updates once and not for every point.
  drawn_->replace(drawn);
  // Points with a non-finite coordinate are still handed to the series; they are only ignored in
  // fitting that axis.
  const auto [x1, x2] = FiniteRange(points, &ChartPoint::x);
  const auto [y1, y2] = FiniteRange(points, &ChartPoint::y);
  bottom_->setRange(x1, x2);
  left_->setRange(y1, y2);
}

void TPlot::setVisible(bool visible) {
  // Draws points added while the window was hidden. A call on a window already visible skips this,
  // so code that changes the series then must refresh it itself.
  if (visible && !isVisible()) RefreshChart();
  QDialog::setVisible(visible);
}

TPlot* PlotWindow(Workbench& wb) { return qobject_cast<TPlot*>(wb.Window("Plot")); }

bool ShowDataChart(Workbench& wb, const std::vector<ChartPoint>& points) {
  TPlot* plot = PlotWindow(wb);
  if (!plot) return false;
  plot->Panel1->setVisible(false);
  // AddPoints merges into the points already held, so the previous chart's have to go first.
  plot->LineSeries.Clear();
  plot->LineSeries.AddPoints(points);
  // Needed when the window is already open, because setVisible redraws only on the change from
  // hidden to visible.
  plot->RefreshChart();
  return wb.ShowWindowModal("Plot");
}

bool ShowFormulaChart(Workbench& wb) {
  TPlot* plot = PlotWindow(wb);
  if (!plot) return false;
  plot->Panel1->setVisible(true);
  return wb.ShowWindowModal("Plot");
}

}  // namespace numora
