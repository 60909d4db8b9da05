/*
 * Connects the canvas, the plot timer and the plot dialogs to one shared PlotState. Evaluations
 * run under a WorkspaceLock of mode 2, which is granted at once or refused, and a refusal skips
 * the step. The locks sit in inner blocks so that they are released before a message box, viewer
 * or repaint follows. The modeless dialogs are held in QPointers, which turn null once a dialog is
 * deleted, so a non-null pointer means the dialog still exists.
 */
#include "extensions/plot2d/plot_window.h"

#include "extensions/plot2d/plot_about_dialog.h"
#include "extensions/plot2d/plot_curve_dialog.h"
#include "extensions/plot2d/plot_evaluation.h"
#include "extensions/plot2d/plot_parameter_dialog.h"
#include "extensions/plot2d/plot_select_dialog.h"
#include "extensions/plot2d/plot_text_viewer.h"
#include "extensions/plot2d/plot_texts.h"
#include "extensions/plot2d/plot_timer_dialog.h"
#include "platform/ui_service.h"

namespace numora::plot2d {

PlotWindow::PlotWindow(PlotState& state, ScriptEngine& engine) : state_(state), engine_(engine) {
  setObjectName("PlotClass");
  setWindowTitle("Plot");
  setAttribute(Qt::WA_DeleteOnClose);
  canvas_ = new PlotCanvas(state, engine, this);
  setCentralWidget(canvas_);
  resize(640, 480);

  BuildMenus();

  // The canvas asks for the mark when it needs one, so nothing has to be reset when the selection
  // dialog goes.
  canvas_->mark = [this]() -> std::optional<SelectionMark> {
    if (select_) return select_->Mark();
    return std::nullopt;
  };
  canvas_->double_clicked = [this](QPoint at) { DoubleClicked(at); };
  connect(&timer_, &QTimer::timeout, this, &PlotWindow::TimerTick);
  // The timer may have been switched on in the state before this window existed.
  if (state_.timer_on) StartPlotTimer();
}

PlotWindow::~PlotWindow() {
  // Left to Qt's child cleanup, the dialogs would be destroyed after this class's members, and the
  // timer dialog's destructor would call Repaint on a dead canvas_ pointer.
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
    // The inner block destroys the dialog before the items are evaluated.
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
  // TakeInterrupted answers once, so this reports only an interruption the callback has not
  // reported already.
  ReportInterruption();
}

void PlotWindow::DoubleClicked(QPoint at) {
  if (!select_) return;
  const std::optional<PlotFrame> frame = PlotFrameFor(state_, canvas_->rect(), canvas_->fontMetrics());
  // Only the horizontal position counts: a click above or below the plot still picks. The width
  // test guards the division below.
  if (!frame || at.x() < frame->plot.left || at.x() > frame->plot.right || frame->plot.Width() <= 0) return;
  double v;
  {
    WorkspaceLock lock(engine_, 2);
    if (!lock.Held()) return;
    // Maps the pixel linearly to an x value: with left 50, width 400, xmin 0 and xmax 20, a click
    // at 150 gives 100 / 400 * 20 = 5.
    v = state_.xmin +
        static_cast<double>(at.x() - frame->plot.left) / frame->plot.Width() * (state_.xmax - state_.xmin);
  }
  select_->Pick(v);
}

void PlotWindow::ReportRemovals(QWidget* owner) {
  Ui().MessageBox(kItemsRemoved, kPlotCaption, MsgButtons::Ok, MsgIcon::None, owner);
}

void PlotWindow::ShowText(const QString& text) {
  if (data_text_shown_) {
    Ui().MessageBox("数据窗口正在使用！", kPlotCaption, MsgButtons::Ok, MsgIcon::None, this);
    return;
  }
  // Stays set while the viewer runs, so a second request made meanwhile gets the box above.
  data_text_shown_ = true;
  ShowPlotTextViewer(this, text);
  data_text_shown_ = false;
}

void PlotWindow::ShowDataText() {
  // Tested here as well as in ShowText, so that a refused request neither takes the lock nor
  // builds the text.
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

void PlotWindow::ShowHelp() {
  Ui().MessageBox("尚未添加！", "QN2D::Plot：帮助", MsgButtons::Ok, MsgIcon::None, this);
}

void PlotWindow::ShowAbout() { ShowPlotAboutDialog(this); }

}  // namespace numora::plot2d
