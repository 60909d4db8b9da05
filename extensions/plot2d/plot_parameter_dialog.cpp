/*
 * Lets the user move the plot's parameters and its axis ranges, writing straight into the shared
 * PlotState. The constructor builds the fields and buttons, and each button ends in StepParameter,
 * StepEnd, ResetEnd or Widen. Those four change values under the workspace lock, inside an inner
 * block, so the lock is released before after_change_ runs. Parameters are script functions, so
 * their present value is had by calling them, while the ranges are plain numbers in the state.
 */
#include "extensions/plot2d/plot_parameter_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "extensions/common/format_real.h"
#include "extensions/plot2d/dialog_logic.h"
#include "extensions/plot2d/plot_window.h"
#include "platform/ui_service.h"

namespace numora::plot2d {

namespace {

// A double can need 17 significant digits, so a value read back from a field may differ slightly
// from the one in the state.
QString Text16(double v) { return QString::fromStdU16String(ext::FormatReal(16, v)); }
double Value(const QLineEdit* edit) { return FieldValue(edit->text().toStdU16String()); }

QLineEdit* Field(QWidget* parent, int id) {
  auto* edit = new QLineEdit(parent);
  // The id becomes the object name, which is how Button finds a control again.
  edit->setObjectName(QString::number(id));
  return edit;
}

QPushButton* IdButton(QWidget* parent, const char* text, int id) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  return button;
}

void Inform(QWidget* owner, const char* text) {
  Ui().MessageBox(text, kPlotCaption, MsgButtons::Ok, MsgIcon::Information, owner);
}

}  // namespace

PlotParameterDialog::PlotParameterDialog(PlotState& state, ScriptEngine& engine,
                                         std::function<void(bool)> after_change, QWidget* parent)
    : QDialog(parent), state_(state), engine_(engine), after_change_(std::move(after_change)) {
  setObjectName("DlgPlotParaSet");
  setWindowTitle("Plot 参数设置");
  setFont(QFont("宋体", 10));
  auto* layout = new QVBoxLayout(this);

  auto* group = new QGroupBox("参数设置", this);
  auto* g = new QGridLayout(group);
  parameters = new QListWidget(group);
  parameters->setObjectName("511");
  g->addWidget(parameters, 0, 0, 3, 1);
  g->addWidget(new QLabel("当前值：", group), 0, 1);
  g->addWidget(current = Field(group, 513), 0, 2);
  g->addWidget(new QLabel("增量：", group), 1, 1);
  g->addWidget(increment = Field(group, 515), 1, 2);
  // Buttons 516, 517 and 518 call StepParameter with 1, -1 and 0.
  const char* names[] = {"增加", "减少", "重置"};
  for (int i = 0; i < 3; ++i) {
    QPushButton* b = IdButton(group, names[i], 516 + i);
    g->addWidget(b, 2, 1 + i);
    connect(b, &QPushButton::clicked, this, [this, i] { StepParameter(i == 0 ? 1 : i == 1 ? -1 : 0); });
  }
  layout->addWidget(group);

  // The edit pointers are null until the loop below has made the fields; AddAxisButtons copies the
  // Axis, so it must be called after they are set.
  Axis axes[2] = {{&state_.xmin, &state_.xmax, &state_.x_step, nullptr, nullptr, nullptr},
                  {&state_.ymin, &state_.ymax, &state_.y_step, nullptr, nullptr, nullptr}};
  const char* titles[2] = {"X轴变化范围", "Y轴变化范围"};
  const char* labels[2][3] = {{"Xmin：", "Xmax：", "增量："}, {"Ymin：", "Ymax：", "增量："}};
  // Fields take every second id and the buttons follow: X has fields 521, 523, 525 and buttons
  // from 526, Y has 536, 538, 540 and buttons from 541.
  const int first_field[2] = {521, 536};
  QLineEdit** edits[2][3] = {{&xmin, &xmax, &xstep}, {&ymin, &ymax, &ystep}};
  for (int a = 0; a < 2; ++a) {
    auto* box = new QGroupBox(titles[a], this);
    auto* grid = new QGridLayout(box);
    for (int k = 0; k < 3; ++k) {
      grid->addWidget(new QLabel(labels[a][k], box), k, 0);
      *edits[a][k] = Field(box, first_field[a] + 2 * k);
      grid->addWidget(*edits[a][k], k, 1);
    }
    axes[a].lo_edit = *edits[a][0];
    axes[a].hi_edit = *edits[a][1];
    axes[a].step_edit = *edits[a][2];
    AddAxisButtons(axes[a], first_field[a] + 5, grid, 0);
    layout->addWidget(box);
  }

  // Without the lock the parameter list and the range fields stay empty, and the list is not
  // connected.
  WorkspaceLock lock(engine_, 2);
  if (!lock.Held()) return;
  for (const PlotParameter& p : state_.parameters) parameters->addItem(QString::fromStdU16String(p.name));
  ShowRanges();
  connect(parameters, &QListWidget::currentRowChanged, this, &PlotParameterDialog::SelectParameter);
}

void PlotParameterDialog::ShowRanges() {
  xmin->setText(Text16(state_.xmin));
  xmax->setText(Text16(state_.xmax));
  ymin->setText(Text16(state_.ymin));
  ymax->setText(Text16(state_.ymax));
  xstep->setText(Text16(state_.x_step));
  ystep->setText(Text16(state_.y_step));
}

void PlotParameterDialog::AddAxisButtons(Axis axis, int first_id, QGridLayout* grid, int row) {
  struct Spec {
    const char* text;
    std::function<void()> act;
  };
  // The order fixes the ids: for X, 526 to 528 act on the low end, 529 to 531 on the high end, 532
  // widens and 533 narrows. Each lambda holds its own copy of axis, whose pointers lead into
  // state_, so the state must outlive the dialog.
  const Spec specs[] = {
      {"增加", [this, axis] { StepEnd(axis, true, 1); }},
      {"减少", [this, axis] { StepEnd(axis, true, -1); }},
      {"重置", [this, axis] { ResetEnd(axis, true); }},
      {"增加", [this, axis] { StepEnd(axis, false, 1); }},
      {"减少", [this, axis] { StepEnd(axis, false, -1); }},
      {"重置", [this, axis] { ResetEnd(axis, false); }},
      {"扩大范围", [this, axis] { Widen(axis, true); }},
      {"缩小范围", [this, axis] { Widen(axis, false); }},
  };
  for (int i = 0; i < 8; ++i) {
    QPushButton* b = IdButton(grid->parentWidget(), specs[i].text, first_id + i);
    // Three buttons to a row, right of the labels and fields: i = 7 lands in row 2, column 3.
    grid->addWidget(b, row + i / 3, 2 + i % 3);
    connect(b, &QPushButton::clicked, this, specs[i].act);
  }
}

QPushButton* PlotParameterDialog::Button(int id) const {
  // Null when no push button has this id.
  return findChild<QPushButton*>(QString::number(id));
}

void PlotParameterDialog::SelectParameter(int row) {
  WorkspaceLock lock(engine_, 2);
  if (!lock.Held()) return;
  // Cleared first, so after any early return StepParameter finds nothing selected.
  selected_ = -1;
  if (row < 0 || row >= static_cast<int>(state_.parameters.size())) return;
  PlotParameter& p = state_.parameters[row];
  FunctionRef f;
  // The parameter must still resolve to a function of exactly this name with one argument, since
  // only params[0] is filled in.
  if (!engine_.FunctionByName(p.name, f) || engine_.FunctionName(f) != p.name || f.ParamCount() != 1) {
    Inform(this, "该参数（函数）已删除！");
    state_.parameters.erase(state_.parameters.begin() + row);
    // Taking the row out moves the current row, which would call SelectParameter again in the
    // middle of the removal. List rows and state_.parameters share their indexes, so both lose the
    // same row.
    QSignalBlocker block(parameters);
    delete parameters->takeItem(row);
    parameters->setCurrentRow(-1);
    return;
  }
  selected_ = row;
  // The function adds its argument, so a call with 0 reads the value without changing it.
  f.params[0] = 0;
  current->setText(Text16(engine_.Call(f, f.params)));
  increment->setText(Text16(p.value));
}

void PlotParameterDialog::StepParameter(int direction) {
  {
    WorkspaceLock lock(engine_, 2);
    // The list of parameters may have become shorter since the row was selected, so the index is
    // tested again under the lock.
    if (!lock.Held() || selected_ < 0 || selected_ >= static_cast<int>(state_.parameters.size())) return;
    PlotParameter& p = state_.parameters[selected_];
    FunctionRef f;
    if (!engine_.FunctionByName(p.name, f) || f.ParamCount() != 1) return;
    double d;
    if (direction != 0) {
      // The increment is remembered without the direction: 0.5 with direction -1 stores 0.5 and
      // passes -0.5.
      p.value = Value(increment);
      d = direction * p.value;
    } else {
      // A reset sends the difference to the typed value: with 5 typed and the function at 3, d is
      // 2 and the call brings it to 5.
      const double t = Value(current);
      f.params[0] = 0;
      d = t - engine_.Call(f, f.params);
    }
    f.params[0] = d;
    current->setText(Text16(engine_.Call(f, f.params)));
  }
  after_change_(true);
}

void PlotParameterDialog::StepEnd(Axis axis, bool low, int direction) {
  {
    WorkspaceLock lock(engine_, 2);
    if (!lock.Held()) return;
    *axis.step = Value(axis.step_edit);
    // The typed step is already stored by now, so it is kept even when the move is refused. With
    // step 0.1 and direction -1, delta is -0.1.
    const double delta = direction * *axis.step;
    const std::optional<double> v =
        low ? MovedLow(*axis.lo, *axis.hi, delta) : MovedHigh(*axis.lo, *axis.hi, delta);
    // No value means the move was refused; the range and its fields stay as they were and nothing
    // is repainted.
    if (!v) {
      Inform(this, low ? "请先调整增量或最大值！" : "请先调整增量或最小值！");
      return;
    }
    (low ? *axis.lo : *axis.hi) = *v;
    (low ? axis.lo_edit : axis.hi_edit)->setText(Text16(*v));
  }
  after_change_(true);
}

void PlotParameterDialog::ResetEnd(Axis axis, bool low) {
  {
    WorkspaceLock lock(engine_, 2);
    if (!lock.Held()) return;
    const double v = Value(low ? axis.lo_edit : axis.hi_edit);
    // The low end must stay strictly below the high end: with a high end of 1, typing 1 is
    // refused. Written as a negated comparison, the test also refuses NaN.
    if (low ? !(v < *axis.hi) : !(v > *axis.lo)) {
      Ui().MessageBox("参数不符合要求！", kPlotCaption, MsgButtons::Ok, MsgIcon::None, this);
      return;
    }
    (low ? *axis.lo : *axis.hi) = v;
  }
  after_change_(true);
}

void PlotParameterDialog::Widen(Axis axis, bool widen) {
  {
    WorkspaceLock lock(engine_, 2);
    if (!lock.Held()) return;
    *axis.step = Value(axis.step_edit);
    // Both ends may change, so both fields are filled again from the state.
    WidenRange(*axis.lo, *axis.hi, *axis.step, widen);
    axis.lo_edit->setText(Text16(*axis.lo));
    axis.hi_edit->setText(Text16(*axis.hi));
  }
  // False asks for a report and repaint without evaluating the items again, unlike the other
  // changes.
  after_change_(false);
}

}  // namespace numora::plot2d
