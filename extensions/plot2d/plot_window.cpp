#include "extensions/plot2d/plot_window.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "extensions/plot2d/bmp_file.h"
#include "extensions/plot2d/plot_curve_dialog.h"
#include "extensions/plot2d/plot_evaluation.h"
#include "extensions/plot2d/plot_parameter_dialog.h"
#include "extensions/plot2d/plot_select_dialog.h"
#include "extensions/plot2d/plot_texts.h"
#include "extensions/plot2d/plot_timer_dialog.h"
#include "extensions/plot2d/timer_interval.h"
#include "platform/ui_service.h"

namespace numora::plot2d {

namespace {

// How long a paint refused by the workspace lock waits before it tries again.
constexpr int kPaintRetryMs = 100;

std::string U8(const QString& s) { return s.toStdString(); }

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

PlotWindow::PlotWindow(PlotState& state, ScriptEngine& engine) : state_(state), engine_(engine) {
  setObjectName("PlotClass");
  setWindowTitle("Plot");
  setAttribute(Qt::WA_DeleteOnClose);
  canvas_ = new PlotCanvas(state, engine, this);
  setCentralWidget(canvas_);
  resize(640, 480);

  auto add = [this](QMenu* menu, const char* text, QKeySequence key, auto slot) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* settings = menuBar()->addMenu("设置(&S)");
  add(settings, "曲线设置(&C)...\tF2", QKeySequence(Qt::Key_F2), [this] { OpenCurveDialog(); });
  add(settings, "计时器设置(&T)...", QKeySequence(), [this] { OpenTimerDialog(); });
  add(settings, "参数设置(&P)...", QKeySequence(), [this] { OpenParameterDialog(); });
  QMenu* tools = menuBar()->addMenu("工具(&T)");
  add(tools, "选择实验数据特殊点...", QKeySequence(), [this] { OpenSelectDialog(); });
  add(tools, "搜索实验数据最大值最小值...", QKeySequence(), [this] { ShowDataText(); });
  add(tools, "保存图形...\tF9", QKeySequence(Qt::Key_F9), [this] { SavePicture(); });
  add(tools, "复制图形\tF10", QKeySequence(Qt::Key_F10), [this] { CopyPicture(); });
  QMenu* help = menuBar()->addMenu("帮助(&H)");
  add(help, "帮助(&H)...\tF1", QKeySequence(Qt::Key_F1), [this] { ShowHelp(); });
  add(help, "关于 Plot(&A)...", QKeySequence(), [this] { ShowAbout(); });

  canvas_->mark = [this]() -> std::optional<SelectionMark> {
    if (select_) return select_->Mark();
    return std::nullopt;
  };
  canvas_->double_clicked = [this](QPoint at) { DoubleClicked(at); };
  connect(&timer_, &QTimer::timeout, this, &PlotWindow::TimerTick);
  if (state_.timer_on) StartPlotTimer();
}

PlotWindow::~PlotWindow() {
  delete select_.data();
  delete timer_dialog_.data();
  WorkspaceLock lock(engine_, 2);
  if (lock.Held()) {
    timer_.stop();
    state_.timer_on = false;
  }
}

void PlotWindow::Repaint() {
  if (canvas_) canvas_->update();
}

PlotSelectDialog* PlotWindow::SelectDialog() const { return select_.data(); }
PlotTimerDialog* PlotWindow::TimerDialog() const { return timer_dialog_.data(); }

void PlotWindow::CloseSelectDialog() { delete select_.data(); }

void PlotWindow::OpenCurveDialog() {
  {
    PlotCurveDialog dialog(state_, engine_, this);
    Ui().ShowModal(&dialog);
  }
  {
    WorkspaceLock lock(engine_, 2);
    if (lock.Held()) EvaluateItems(state_, engine_);
  }
  ReportInterruption();
  Repaint();
}

void PlotWindow::OpenSelectDialog() {
  if (select_) return;
  select_ = new PlotSelectDialog(
      state_, engine_, [this](const QString& text) { ShowText(text); }, [this] { Repaint(); }, this);
  select_->show();
}

void PlotWindow::OpenTimerDialog() {
  if (timer_dialog_) return;
  timer_dialog_ = new PlotTimerDialog(*this);
  timer_dialog_->show();
}

void PlotWindow::OpenParameterDialog() {
  CloseSelectDialog();
  PlotParameterDialog dialog(
      state_, engine_,
      [this](bool evaluate) {
        bool reported = false;
        if (evaluate) {
          WorkspaceLock lock(engine_, 2);
          if (lock.Held()) reported = EvaluateItems(state_, engine_);
        }
        if (reported) ReportRemovals(this);
        ReportInterruption();
        Repaint();
      },
      this);
  Ui().ShowModal(&dialog);
  ReportInterruption();
}

void PlotWindow::DoubleClicked(QPoint at) {
  if (!select_) return;
  const std::optional<PlotFrame> frame = PlotFrameFor(state_, canvas_->rect(), canvas_->fontMetrics());
  if (!frame || at.x() < frame->plot.left || at.x() > frame->plot.right || frame->plot.Width() <= 0) return;
  double v;
  {
    WorkspaceLock lock(engine_, 2);
    if (!lock.Held()) return;
    v = state_.xmin +
        static_cast<double>(at.x() - frame->plot.left) / frame->plot.Width() * (state_.xmax - state_.xmin);
  }
  select_->Pick(v);
}

void PlotWindow::StartTimerFromDialog(int interval) {
  WorkspaceLock lock(engine_, 2);
  if (!lock.Held()) return;
  state_.timer_interval = interval;
  StartPlotTimer();
}

void PlotWindow::StopTimerFromDialog() {
  WorkspaceLock lock(engine_, 2);
  if (!lock.Held()) return;
  StopPlotTimer();
}

void PlotWindow::ReportRemovals(QWidget* owner) {
  Ui().MessageBox(kItemsRemoved, kPlotCaption, MsgButtons::Ok, MsgIcon::None, owner);
}

void PlotWindow::ReportInterruption() {
  if (!engine_.TakeInterrupted()) return;
  const bool had_timer = timer_.isActive();
  timer_.stop();
  {
    WorkspaceLock lock(engine_, 2);
    if (lock.Held()) state_.timer_on = false;
  }
  Ui().MessageBox(had_timer ? kTimerInterrupted : kEvaluationInterrupted, kPlotCaption, MsgButtons::Ok,
                  MsgIcon::Warning, this);
}

void PlotWindow::StartPlotTimer() {
  ActivateInputArrays(state_);
  timer_.start(TimerPeriod(state_.timer_interval));
  state_.timer_on = true;
}

void PlotWindow::StopPlotTimer() {
  timer_.stop();
  state_.timer_on = false;
}

void PlotWindow::TimerTick() {
  CloseSelectDialog();
  bool reported = false;
  {
    WorkspaceLock lock(engine_, 2);
    if (lock.Held()) {
      if (AnyActiveInputArray(state_))
        reported = RefreshDynamicArrays(state_, engine_, RefreshMode::kTimer);
      else
        StopPlotTimer();
    }
  }
  if (reported) ReportRemovals(this);
  ReportInterruption();
  Repaint();
}

void PlotWindow::RefreshAll() {
  CloseSelectDialog();
  bool reported = false;
  {
    WorkspaceLock lock(engine_, 2);
    if (lock.Held()) reported = RefreshDynamicArrays(state_, engine_, RefreshMode::kAll);
  }
  if (reported) ReportRemovals(this);
  ReportInterruption();
  Repaint();
}

void PlotWindow::ShowText(const QString& text) {
  if (data_text_shown_) {
    Ui().MessageBox("数据窗口正在使用！", kPlotCaption, MsgButtons::Ok, MsgIcon::None, this);
    return;
  }
  data_text_shown_ = true;
  QDialog dialog(this);
  dialog.setObjectName("DlgShowTxt");
  dialog.setWindowTitle("QN2D 数据");
  dialog.setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* edit = new QPlainTextEdit(&dialog);
  edit->setObjectName("111");
  edit->setReadOnly(true);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setPlainText(QString(text).replace("\r\n", "\n"));
  layout->addWidget(edit);
  dialog.resize(420, 320);
  Ui().ShowModal(&dialog);
  data_text_shown_ = false;
}

void PlotWindow::ShowDataText() {
  if (data_text_shown_) {
    Ui().MessageBox("数据窗口正在使用！", kPlotCaption, MsgButtons::Ok, MsgIcon::None, this);
    return;
  }
  QString text;
  {
    WorkspaceLock lock(engine_, 2);
    if (!lock.Held() || state_.items.empty()) return;
    text = QString::fromStdU16String(ItemRangesText(state_));
  }
  ShowText(text);
}

QImage PlotWindow::Capture() {
  if (canvas_->width() <= 0 || canvas_->height() <= 0) return {};
  return canvas_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void PlotWindow::SavePicture() {
  const QImage image = Capture();
  if (image.isNull()) return;
  FileDialogRequest request;
  request.title = "将QN2D::Plot图像保存为文件";
  request.filter = "bmp Files (*.bmp)|*.bmp|所有文件(*.*)|*.*";
  request.initial_dir = U8(QDir::currentPath());
  request.owner = this;
  const std::optional<std::string> chosen = Ui().GetSaveFileName(request);
  if (!chosen) return;
  QString path = QString::fromStdString(*chosen);
  bool appended = false;
  if (QFileInfo(path).suffix().isEmpty() && !path.endsWith('.') && path.size() < 255) {
    path += ".bmp";
    appended = true;
  }
  // The dialog asked about a name the user typed; a name the program
  // completed is asked about here.
  if (appended && QFileInfo::exists(path) &&
      Ui().MessageBox(U8(path), "QN2D::Plot：文件已经存在。是否覆盖文件？", MsgButtons::YesNo,
                      MsgIcon::Warning, this) != MsgResult::Yes) {
    Ui().MessageBox(U8(path), "QN2D::Plot：创建文件失败！", MsgButtons::Ok, MsgIcon::None, this);
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    Ui().MessageBox(U8(path), "QN2D::Plot：创建文件失败！", MsgButtons::Ok, MsgIcon::None, this);
    return;
  }
  std::vector<uint32_t> pixels(static_cast<std::size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      pixels[static_cast<std::size_t>(y) * image.width() + x] = line[x] & 0xffffff;
  }
  const std::vector<uint8_t> bytes = EncodeBmp24(image.width(), image.height(), pixels);
  if (file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.flush()) {
    Ui().MessageBox(U8(path), "QN2D::Plot：写文件失败！", MsgButtons::Ok, MsgIcon::None, this);
  }
}

void PlotWindow::CopyPicture() {
  const QImage image = Capture();
  if (!image.isNull()) Ui().SetClipboardImage(image);
}

void PlotWindow::ShowHelp() {
  Ui().MessageBox("尚未添加！", "QN2D::Plot：帮助", MsgButtons::Ok, MsgIcon::None, this);
}

void PlotWindow::ShowAbout() {
  QDialog dialog(this);
  dialog.setObjectName("DlgAbout");
  dialog.setWindowTitle("关于 QN2D");
  dialog.setFont(QFont("宋体", 9));
  auto* layout = new QVBoxLayout(&dialog);
  auto* icon = new QLabel(&dialog);
  icon->setObjectName("IconMain");
  icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  layout->addWidget(icon);
  layout->addWidget(new QLabel("QN2D V1.0", &dialog));
  auto* ok = new QPushButton("确定", &dialog);
  ok->setObjectName("105");
  connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  layout->addWidget(ok);
  Ui().ShowModal(&dialog);
}

}  // namespace numora::plot2d
