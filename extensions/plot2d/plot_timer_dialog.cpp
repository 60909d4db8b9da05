/*
 * Builds the small form that edits the plot timer's interval and passes both button clicks on to
 * the plot window, which owns the timer and takes the workspace lock itself. The dialog keeps only
 * a reference to that window, so the window has to outlive it.
 */
#include "extensions/plot2d/plot_timer_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "extensions/plot2d/plot_window.h"
#include "extensions/plot2d/timer_interval.h"

namespace numora::plot2d {

PlotTimerDialog::PlotTimerDialog(PlotWindow& window) : QDialog(&window), window_(window) {
  setObjectName("DlgPlotTimer");
  setWindowTitle("Plot 计时器设置");
  setFont(QFont("宋体", 10));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* row = new QHBoxLayout(this);
  row->addWidget(new QLabel("计时器  间隔时间（毫秒）：", this));
  interval = new QLineEdit(this);
  interval->setObjectName("502");
  // Typed signs and letters are refused, but the field may be empty; IntervalFromText then yields
  // 0.
  interval->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
  row->addWidget(interval);
  start = new QPushButton("开 始", this);
  start->setObjectName("503");
  stop = new QPushButton("结 束", this);
  stop->setObjectName("504");
  row->addWidget(start);
  row->addWidget(stop);
  interval->setText(QString::number(window.TimerIntervalSetting()));
  connect(start, &QPushButton::clicked, this,
          [this] { window_.StartTimerFromDialog(IntervalFromText(interval->text())); });
  connect(stop, &QPushButton::clicked, this, [this] { window_.StopTimerFromDialog(); });
}

// ~PlotWindow deletes an open dialog while its own members still exist, so this call reaches a
// usable window.
PlotTimerDialog::~PlotTimerDialog() { window_.Repaint(); }

}  // namespace numora::plot2d
