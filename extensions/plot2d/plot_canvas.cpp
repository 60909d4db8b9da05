#include "extensions/plot2d/plot_canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace numora::plot2d {

namespace {

// How long a paint refused by the workspace lock waits before it tries again.
constexpr int kPaintRetryMs = 100;

}  // namespace

PlotCanvas::PlotCanvas(PlotState& state, ScriptEngine& engine, QWidget* parent)
    : QWidget(parent), state_(state), engine_(engine) {
  setObjectName("PlotCanvas");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  retry_.setSingleShot(true);
  retry_.setInterval(kPaintRetryMs);
  connect(&retry_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void PlotCanvas::paintEvent(QPaintEvent*) {
  WorkspaceLock lock(engine_, 1);
  if (lock.Held()) {
    painted_ = QImage(size(), QImage::Format_RGB32);
    painted_.fill(Qt::white);
    QPainter p(&painted_);
    p.setFont(font());
    PaintPlot(p, state_, rect(), mark ? mark() : std::nullopt);
  } else {
    // The script holds the workspace: show what was painted last and try again.
    retry_.start();
  }
  QPainter out(this);
  out.fillRect(rect(), Qt::white);
  if (!painted_.isNull()) out.drawImage(0, 0, painted_);
}

void PlotCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && double_clicked) double_clicked(event->position().toPoint());
}

}  // namespace numora::plot2d
