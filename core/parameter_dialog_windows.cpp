/*
 * Builds the Qt side of the parameter dialogs, whose values live in plain state objects rather
 * than in the widgets. User input goes from a widget's signal into the state field bound to it, or
 * into a click method of the state; Refresh goes the other way and writes the state onto the
 * widgets. Code that changes a state directly must therefore call Refresh before the change can be
 * seen. Dialogs with a FormShow run it from showEvent, ahead of Qt's own handling. The decimal
 * places dialog also reads a process-wide table of setters, which BindDecimalPlacesTarget fills.
 */
#include "core/parameter_dialog_windows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>
#include <string>

#include "core/workbench.h"
#include "platform/command_runner.h"
#include "platform/qt_text.h"

namespace numora {

namespace {

// Keeps the table in a function-local static, so it is constructed on first use and a binding made
// early in start-up can't reach it before it exists. Keys are window instance names.
std::map<std::string, DecimalPlacesSetter, std::less<>>& DecimalTargets() {
  static std::map<std::string, DecimalPlacesSetter, std::less<>> targets;
  return targets;
}

// --- controls mirrored from and into the state --------------------------------

QListWidget* NewList(QWidget* parent, ListBox& box) {
  auto* w = new QListWidget(parent);
  // The handler holds a reference to box, so box must outlive the connection and must not move.
  // With no current row Qt reports -1, which is stored as it is.
  QObject::connect(w, &QListWidget::currentRowChanged, w, [&box](int row) { box.item_index = row; });
  return w;
}

// Signals are blocked because clear() resets the current row to -1, and the handler from NewList
// would copy that into box.item_index before the last line reads it. With item_index 2, the
// selection would end up as -1 instead of row 2.
void ShowList(QListWidget* w, const ListBox& box) {
  const QSignalBlocker block(w);
  w->clear();
  for (const std::string& item : box.items) w->addItem(Q(item));
  w->setCurrentRow(box.item_index);
}

// The combo is editable, so box.text may hold text that is not among box.items. currentTextChanged
// covers both picking an item and typing, which is why one handler is enough.
QComboBox* NewCombo(QWidget* parent, ComboBox& box) {
  auto* w = new QComboBox(parent);
  w->setEditable(true);
  QObject::connect(w, &QComboBox::currentTextChanged, w, [&box](const QString& text) { box.text = S(text); });
  return w;
}

// Blocked for the same reason as ShowList: emptying the combo changes its text, and the handler
// would overwrite box.text before it is shown.
void ShowCombo(QComboBox* w, const ComboBox& box) {
  const QSignalBlocker block(w);
  w->clear();
  for (const std::string& item : box.items) w->addItem(Q(item));
  // Adding the first item to an empty combo selects it. The index is cleared first, then the
  // stored text is set, so an empty box.text shows as blank and not as the first item.
  w->setCurrentIndex(-1);
  w->setEditText(Q(box.text));
}

// textEdited fires for typing but not for setText, so ShowEdit can write to the widget without a
// signal blocker and without echoing back into text.
QLineEdit* NewEdit(QWidget* parent, std::string& text) {
  auto* w = new QLineEdit(parent);
  QObject::connect(w, &QLineEdit::textEdited, w, [&text](const QString& t) { text = S(t); });
  return w;
}

// Equal text is left alone because setText moves the cursor to the end, which would disturb
// someone typing when a Refresh runs.
void ShowEdit(QLineEdit* w, const std::string& text) {
  if (S(w->text()) != text) w->setText(Q(text));
}

// The connection stores its own copy of click, so a temporary lambda may be passed. Whatever that
// lambda captures by reference must still live as long as the button.
QPushButton* NewButton(QWidget* parent, std::string_view caption, const std::function<void()>& click) {
  auto* b = new QPushButton(Q(caption), parent);
  QObject::connect(b, &QPushButton::clicked, b, click);
  return b;
}

// The 确定 / 取消 row of a dialog whose state takes the two clicks.
template <class State>
QHBoxLayout* OkCancelRow(QDialog& dialog, State& state) {
  // State needs OkClick and CancelClick. Each runs before accept or reject, so the state is
  // already settled when the dialog closes and its caller goes on to read it.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(NewButton(&dialog, "确定", [&dialog, &state] {
    state.OkClick();
    dialog.accept();
  }));
  buttons->addWidget(NewButton(&dialog, "取消", [&dialog, &state] {
    state.CancelClick();
    dialog.reject();
  }));
  return buttons;
}

// Uses clicked rather than toggled, so the callback runs for the button the user presses and not
// for the sibling that loses its mark, nor when ShowRadio sets the mark from code.
QRadioButton* NewRadio(QWidget* parent, std::string_view caption, const std::function<void()>& click) {
  auto* r = new QRadioButton(Q(caption), parent);
  QObject::connect(r, &QRadioButton::clicked, r, click);
  return r;
}

// Radio buttons with the same parent exclude each other, and Qt ignores an attempt to uncheck the
// marked one. Going from button 8 to 9, showing 8 as false has no effect, and showing 9 as true
// then clears 8. A Refresh therefore has to show the whole group, not just the button that lost
// its mark.
void ShowRadio(QRadioButton* r, bool checked) {
  const QSignalBlocker block(r);
  r->setChecked(checked);
}

QLabel* NewLabel(QWidget* parent, std::string_view text) { return new QLabel(Q(text), parent); }

// Leaves out row 0 and column 0 of the grid, so table cell (r - 1, c - 1) shows grid cell (c, r);
// note that Cell takes the column first. A grid of 4 rows and 3 columns gives a table of 3 by 2.
void ShowGrid(QTableWidget* w, const CellGrid& grid) {
  // The clamp covers a grid with no rows or columns, where the count would otherwise be -1.
  w->setRowCount(std::max(grid.RowCount() - 1, 0));
  w->setColumnCount(std::max(grid.ColCount() - 1, 0));
  for (int r = 1; r < grid.RowCount(); ++r)
    for (int c = 1; c < grid.ColCount(); ++c) {
      // Table cells start without an item, so one is made on first use and kept for later
      // refreshes. setItem hands its ownership to the table.
      auto* item = w->item(r - 1, c - 1);
      if (!item) w->setItem(r - 1, c - 1, item = new QTableWidgetItem);
      item->setText(Q(grid.Cell(c, r)));
    }
}

}  // namespace

// Binding the same instance again replaces its setter. The name is turned into a window only when
// TFrmXTSZ applies a new setting, so a binding may be made before that window exists.
void BindDecimalPlacesTarget(std::string_view instance, DecimalPlacesSetter setter) {
  DecimalTargets()[std::string(instance)] = std::move(setter);
}

// --- TFrmZD ------------------------------------------------------------------------

TFrmZD::TFrmZD(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q("选择框"));
  auto* grid = new QGridLayout(this);
  // lists_[i] belongs to ListBox(i + 1), a pairing that Refresh repeats; both places must change
  // together.
  ListBox FieldPickerState::*boxes[4] = {&FieldPickerState::ListBox1, &FieldPickerState::ListBox2,
                                         &FieldPickerState::ListBox3, &FieldPickerState::ListBox4};
  const char* labels[4] = {"总字段数", "X变量", "Y变量", "检测字段"};
  for (int i = 0; i < 4; ++i) lists_[i] = NewList(this, state_.*boxes[i]);
  grid->addWidget(NewLabel(this, labels[0]), 0, 0);
  grid->addWidget(lists_[0], 1, 0, 6, 1);
  auto* movers = new QVBoxLayout;
  // Buttons are stacked from top to bottom in this order. Several share a caption, so the method
  // pointer alone tells them apart.
  const std::pair<const char*, void (FieldPickerState::*)()> to_x[] = {
      {"》", &FieldPickerState::SpeedButton1Click}, {"〉", &FieldPickerState::SpeedButton2Click},
      {"《", &FieldPickerState::SpeedButton3Click}, {"〈", &FieldPickerState::SpeedButton4Click},
      {"〉", &FieldPickerState::SpeedButton5Click}, {"〈", &FieldPickerState::SpeedButton6Click},
      {"〈", &FieldPickerState::Button2Click},      {"〉", &FieldPickerState::Button1Click},
  };
  // The method pointer is copied into c because a structured binding can't be captured directly
  // before C++20, and a reference to it would dangle once the loop ends.
  for (const auto& [caption, click] : to_x)
    movers->addWidget(NewButton(this, caption, [this, c = click] { Act(c); }));
  grid->addLayout(movers, 1, 1, 6, 1);
  // Stacks the three target lists in column 2, each label above its list: i = 1 uses rows 0 and 1,
  // i = 2 rows 2 and 3, i = 3 rows 4 and 5.
  for (int i = 1; i < 4; ++i) {
    grid->addWidget(NewLabel(this, labels[i]), 2 * i - 2, 2);
    grid->addWidget(lists_[i], 2 * i - 1, 2);
  }
  auto* ok = NewButton(this, "确定", [this] { accept(); });
  // Cancel lets the state react first and redraws the lists from it, so a dialog that is kept and
  // shown again does not hold stale rows. OK needs no such step, as each move has already changed
  // the state.
  auto* cancel = NewButton(this, "取消", [this] {
    state_.BitBtn2Click();
    Refresh();
    reject();
  });
  ok->setObjectName("BitBtn1");
  cancel->setObjectName("BitBtn2");
  grid->addWidget(ok, 7, 0);
  grid->addWidget(cancel, 7, 2);
}

void TFrmZD::FormShow() {
  state_.FormShow();
  Refresh();
}

void TFrmZD::Refresh() {
  ShowList(lists_[0], state_.ListBox1);
  ShowList(lists_[1], state_.ListBox2);
  ShowList(lists_[2], state_.ListBox3);
  ShowList(lists_[3], state_.ListBox4);
}

// The state is prepared and the lists are filled before Qt handles the event, so the dialog does
// not appear with its former contents.
void TFrmZD::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// Each mover click goes through here, because one click may change several lists and their
// selections at once; redrawing all four avoids tracking which.
void TFrmZD::Act(void (FieldPickerState::*click)()) {
  (state_.*click)();
  Refresh();
}

// --- TFrmHL ------------------------------------------------------------------------

TFrmHL::TFrmHL(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q("表格设置"));
  auto* grid = new QGridLayout(this);
  edit1_ = NewEdit(this, state_.Edit1);
  edit2_ = NewEdit(this, state_.Edit2);
  grid->addWidget(NewLabel(this, "设置行数："), 0, 0);
  grid->addWidget(edit1_, 0, 1);
  grid->addWidget(NewLabel(this, "设置列数："), 1, 0);
  grid->addWidget(edit2_, 1, 1);
  grid->addWidget(NewButton(this, "确定", [this] { accept(); }), 2, 1);
}

// The constructor does not call this, so row and column texts placed in the state by code appear
// once the caller refreshes.
void TFrmHL::Refresh() {
  ShowEdit(edit1_, state_.Edit1);
  ShowEdit(edit2_, state_.Edit2);
}

// --- TFrmFangcha -------------------------------------------------------------------

TFrmFangcha::TFrmFangcha(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q("双因素方差分析"));
  auto* box = new QVBoxLayout(this);
  combo_ = NewCombo(this, state_.ComboBox1);
  box->addWidget(NewLabel(this, "因素A   ×   因素B"));
  box->addWidget(combo_);
  box->addWidget(NewButton(this, "确定", [this] { accept(); }));
}

// Items and text put into ComboBox1 after construction reach the combo through this call; the
// constructor only connects the user's input.
void TFrmFangcha::Refresh() { ShowCombo(combo_, state_.ComboBox1); }

// --- TForm2 / TFrmcj ---------------------------------------------------------------

ConditionDialog::ConditionDialog(ConditionListState& state, bool product, QWidget* parent)
    : QDialog(parent), conditions_(&state), product_(product) {
  // Serves two layouts: product_ false gives the radio buttons and the sum column, product_ true
  // gives the two column lists. Widgets of the other layout are not created, so later code must
  // test product_ before touching them. The row counter lets the common controls follow either top
  // part.
  setWindowTitle(Q("条件选择"));
  auto* grid = new QGridLayout(this);
  int row = 0;
  if (!product_) {
    all_ = NewRadio(this, "全部数据", [this] {
      conditions_->RadioButton1Click();
      Refresh();
    });
    columns_ = NewRadio(this, "列选数据", [this] {
      conditions_->RadioButton2Click();
      Refresh();
    });
    grid->addWidget(all_, row, 0);
    grid->addWidget(columns_, row++, 1);
    label1_ = NewLabel(this, "条件作用于全部数据");
    grid->addWidget(label1_, row++, 0, 1, 2);
  } else {
    // product_ true promises that state really is a ConditionProductState; the casts here and in
    // Refresh are unchecked and rely on the caller keeping that promise.
    not_chosen_ = NewList(this, static_cast<ConditionProductState&>(state).ListBox2);
    chosen_ = NewList(this, static_cast<ConditionProductState&>(state).ListBox3);
    grid->addWidget(NewLabel(this, "尚未选择的列："), row, 0);
    grid->addWidget(NewLabel(this, "已经选择的列："), row++, 2);
    grid->addWidget(not_chosen_, row, 0);
    grid->addWidget(chosen_, row++, 2);
  }
  label4_ = NewLabel(this, "条件所在列：");
  column_ = NewCombo(this, conditions_->ComboBox2);
  grid->addWidget(label4_, row, 0);
  grid->addWidget(column_, row++, 1);
  if (!product_) {
    label_sum_ = NewLabel(this, "选择求和列：");
    sum_ = NewCombo(this, conditions_->ComboBox3);
    grid->addWidget(label_sum_, row, 0);
    grid->addWidget(sum_, row++, 1);
  }
  op_ = NewCombo(this, conditions_->ComboBox1);
  value_ = NewEdit(this, conditions_->Edit1);
  grid->addWidget(NewLabel(this, "运算符："), row, 0);
  grid->addWidget(op_, row++, 1);
  grid->addWidget(NewLabel(this, "比较值："), row, 0);
  grid->addWidget(value_, row++, 1);
  list_ = NewList(this, conditions_->ListBox1);
  grid->addWidget(list_, row++, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(NewButton(this, "添加条件", [this] {
    conditions_->Button1Click();
    Refresh();
  }));
  buttons->addWidget(NewButton(this, "删除条件", [this] {
    conditions_->Button2Click();
    Refresh();
  }));
  buttons->addWidget(NewButton(this, "确定", [this] { accept(); }));
  grid->addLayout(buttons, row, 0, 1, 3);
}

// The second radio has no flag of its own here: it is shown as the opposite of RadioButton1, so
// exactly one of the two is marked.
void ConditionDialog::Refresh() {
  if (!product_) {
    ShowRadio(all_, conditions_->RadioButton1);
    ShowRadio(columns_, !conditions_->RadioButton1);
    // label1_ takes turns with the column and sum controls: it is visible just when they are
    // hidden. The operator, value and condition list stay visible in both modes.
    const bool columns = conditions_->ColumnControlsVisible();
    label1_->setVisible(!columns);
    for (QWidget* w : {static_cast<QWidget*>(column_), static_cast<QWidget*>(label4_),
                       static_cast<QWidget*>(sum_), static_cast<QWidget*>(label_sum_)})
      w->setVisible(columns);
    ShowCombo(sum_, conditions_->ComboBox3);
  } else {
    auto& state = static_cast<ConditionProductState&>(*conditions_);
    ShowList(not_chosen_, state.ListBox2);
    ShowList(chosen_, state.ListBox3);
  }
  ShowCombo(column_, conditions_->ComboBox2);
  ShowCombo(op_, conditions_->ComboBox1);
  ShowEdit(value_, conditions_->Edit1);
  ShowList(list_, conditions_->ListBox1);
}

// Accept, reject, Esc and the window's close button all end in done, so FormClose runs however the
// dialog is closed. It comes before QDialog::done so that the state is finished by the time the
// caller regains control.
void ConditionDialog::done(int result) {
  conditions_->FormClose();
  QDialog::done(result);
}

// The base constructor receives state_ by reference and just ties widgets to it. Members of a
// derived class are constructed after its base, so the first reading of values waits for the
// Refresh at the end of this constructor.
TFrmcj::TFrmcj(QWidget* parent) : ConditionDialog(state_, true, parent) {
  auto* movers = new QVBoxLayout;
  const std::pair<const char*, void (ConditionProductState::*)()> buttons[] = {
      {"》", &ConditionProductState::Button4Click},
      {"〉", &ConditionProductState::Button5Click},
      {"〈", &ConditionProductState::Button6Click},
      {"《", &ConditionProductState::Button7Click},
  };
  for (const auto& [caption, click] : buttons)
    movers->addWidget(NewButton(this, caption, [this, c = click] { Move(c); }));
  // Row 1, column 1 is the gap the base layout leaves between its two lists in columns 0 and 2.
  // Moving those lists means changing this position too; the cast holds because the base installs
  // a QGridLayout.
  static_cast<QGridLayout*>(layout())->addLayout(movers, 1, 1);
  Refresh();
}

void TFrmcj::Move(void (ConditionProductState::*click)()) {
  (state_.*click)();
  Refresh();
}

// --- TFrmSZXZ ----------------------------------------------------------------------

TFrmSZXZ::TFrmSZXZ(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q("条件选择"));
  auto* grid = new QGridLayout(this);
  lower_ = NewEdit(this, state_.Edit1);
  op1_ = NewCombo(this, state_.ComboBox1);
  op2_ = NewCombo(this, state_.ComboBox2);
  upper_ = NewEdit(this, state_.Edit2);
  grid->addWidget(NewLabel(this, "数据下限"), 0, 0);
  grid->addWidget(NewLabel(this, "条件"), 0, 1);
  grid->addWidget(NewLabel(this, "条件"), 0, 3);
  grid->addWidget(NewLabel(this, "数据上限"), 0, 4);
  grid->addWidget(lower_, 1, 0);
  grid->addWidget(op1_, 1, 1);
  grid->addWidget(NewLabel(this, "所选择数据"), 1, 2);
  grid->addWidget(op2_, 1, 3);
  grid->addWidget(upper_, 1, 4);
  grid_ = new QTableWidget(this);
  grid_->horizontalHeader()->setVisible(false);
  // The table lacks grid row 0, so table row 2 is stored as Row 3. When no cell is current Qt
  // passes -1, which is stored as Row 0.
  QObject::connect(grid_, &QTableWidget::currentCellChanged, grid_,
                   [this](int row, int, int, int) { state_.Row = row + 1; });
  grid->addWidget(grid_, 2, 0, 1, 5);
  grid->addWidget(NewButton(this, "添加条件",
                            [this] {
                              state_.Button1Click();
                              Refresh();
                            }),
                  3, 0);
  grid->addWidget(NewButton(this, "删除条件",
                            [this] {
                              state_.Button2Click();
                              Refresh();
                            }),
                  3, 1);
  grid->addWidget(NewButton(this, "确定", [this] { accept(); }), 3, 4);
  Refresh();
}

void TFrmSZXZ::Refresh() {
  ShowEdit(lower_, state_.Edit1);
  ShowEdit(upper_, state_.Edit2);
  ShowCombo(op1_, state_.ComboBox1);
  ShowCombo(op2_, state_.ComboBox2);
  // Changing the row count can move the current cell, and the handler would then overwrite
  // state_.Row before it is used below. The blocker lasts to the end of the function and so covers
  // setCurrentCell as well.
  const QSignalBlocker block(grid_);
  ShowGrid(grid_, state_.StringGrid1);
  // Must follow ShowGrid, since a row can't be made current before it exists. Row 0 becomes -1,
  // which leaves the table with no current cell.
  grid_->setCurrentCell(state_.Row - 1, 0);
}

// --- TFrmCZTHuan -------------------------------------------------------------------

TFrmCZTHuan::TFrmCZTHuan(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q("查找和替换"));
  auto* box = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  // Both pages start without a parent; addTab takes them over. The tab order fixes the meaning of
  // ActivePage: 0 is find with Edit1, 1 is replace with Edit2 and Edit3.
  auto* find = new QWidget;
  auto* find_grid = new QGridLayout(find);
  edits_[0] = NewEdit(find, state_.Edit1);
  find_grid->addWidget(NewLabel(find, "查找内容："), 0, 0);
  find_grid->addWidget(edits_[0], 0, 1);
  auto* replace = new QWidget;
  auto* replace_grid = new QGridLayout(replace);
  edits_[1] = NewEdit(replace, state_.Edit2);
  edits_[2] = NewEdit(replace, state_.Edit3);
  replace_grid->addWidget(NewLabel(replace, "查找内容："), 0, 0);
  replace_grid->addWidget(edits_[1], 0, 1);
  replace_grid->addWidget(NewLabel(replace, "替换为："), 1, 0);
  replace_grid->addWidget(edits_[2], 1, 1);
  pages_->addTab(find, Q("查找"));
  pages_->addTab(replace, Q("替换"));
  // Connected after the tabs are added, because adding the first tab already emits currentChanged
  // and would set ActivePage to 0 during construction.
  QObject::connect(pages_, &QTabWidget::currentChanged, pages_,
                   [this](int page) { state_.ActivePage = page; });
  box->addWidget(pages_);
  box->addLayout(OkCancelRow(*this, state_));
}

void TFrmCZTHuan::FormShow() {
  state_.FormShow();
  Refresh();
}

void TFrmCZTHuan::Refresh() {
  const QSignalBlocker block(pages_);
  pages_->setCurrentIndex(state_.ActivePage);
  ShowEdit(edits_[0], state_.Edit1);
  ShowEdit(edits_[1], state_.Edit2);
  ShowEdit(edits_[2], state_.Edit3);
}

void TFrmCZTHuan::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// --- TFrmSZDH ----------------------------------------------------------------------

TFrmSZDH::TFrmSZDH(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q("对话框"));
  auto* box = new QVBoxLayout(this);
  // A stacked widget has no tabs, so the user can't switch pages; ActivePage decides. Page 0 adds
  // or subtracts and uses Edit2 with radios 3 and 4, while page 1 multiplies or divides and uses
  // Edit1 with radios 1 and 2.
  pages_ = new QStackedWidget(this);
  auto* add = new QWidget;
  auto* add_box = new QVBoxLayout(add);
  edit2_ = NewEdit(add, state_.Edit2);
  // Each radio handler sets both flags of its pair, so one is true and the other false after a
  // click. No Refresh is needed, as Qt has already moved the mark. radios_[n - 1] stands for
  // RadioButton n.
  radios_[2] = NewRadio(add, "加上", [this] { state_.RadioButton3 = true, state_.RadioButton4 = false; });
  radios_[3] = NewRadio(add, "减去", [this] { state_.RadioButton3 = false, state_.RadioButton4 = true; });
  add_box->addWidget(NewLabel(add, "输入数据将要加上或减去的数"));
  add_box->addWidget(edit2_);
  add_box->addWidget(radios_[2]);
  add_box->addWidget(radios_[3]);
  auto* scale = new QWidget;
  auto* scale_box = new QVBoxLayout(scale);
  edit1_ = NewEdit(scale, state_.Edit1);
  radios_[0] = NewRadio(scale, "乘以", [this] { state_.RadioButton1 = true, state_.RadioButton2 = false; });
  radios_[1] = NewRadio(scale, "除以", [this] { state_.RadioButton1 = false, state_.RadioButton2 = true; });
  scale_box->addWidget(NewLabel(scale, "输入数据将要乘以或除以的数"));
  scale_box->addWidget(edit1_);
  scale_box->addWidget(radios_[0]);
  scale_box->addWidget(radios_[1]);
  pages_->addWidget(add);
  pages_->addWidget(scale);
  box->addWidget(pages_);
  box->addLayout(OkCancelRow(*this, state_));
}

void TFrmSZDH::FormShow() {
  state_.FormShow();
  Refresh();
}

void TFrmSZDH::Refresh() {
  pages_->setCurrentIndex(state_.ActivePage);
  ShowEdit(edit1_, state_.Edit1);
  ShowEdit(edit2_, state_.Edit2);
  ShowRadio(radios_[0], state_.RadioButton1);
  ShowRadio(radios_[1], state_.RadioButton2);
  ShowRadio(radios_[2], state_.RadioButton3);
  ShowRadio(radios_[3], state_.RadioButton4);
}

void TFrmSZDH::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// --- TFrmSZCL ----------------------------------------------------------------------

TFrmSZCL::TFrmSZCL(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q("数据参数设置"));
  auto* box = new QVBoxLayout(this);
  pages_ = new QStackedWidget(this);
  // Array slots carry the control's own number, so radio_[8] mirrors RadioButton8 and edit_[7]
  // mirrors Edit7; slot 0 stays free. The pages are added in the order reshape, random, series,
  // which makes them ActivePage 0, 1 and 2.
  DataParametersState& s = state_;

  auto* reshape = new QGroupBox(Q("数据区调整"));
  auto* reshape_grid = new QGridLayout(reshape);
  // These clicks go through Act because the state's method may change which edits are enabled. The
  // radios that set flags directly, such as 3 to 5, skip the redraw.
  radio_[1] = NewRadio(reshape, "行调整成", [this] { Act([this] { state_.RadioButton1Click(); }); });
  radio_[2] = NewRadio(reshape, "列调整成", [this] { Act([this] { state_.RadioButton2Click(); }); });
  edit_[1] = NewEdit(reshape, s.Edit1);
  edit_[2] = NewEdit(reshape, s.Edit2);
  reshape_grid->addWidget(radio_[1], 0, 0);
  reshape_grid->addWidget(edit_[1], 0, 1);
  reshape_grid->addWidget(NewLabel(reshape, "行"), 0, 2);
  reshape_grid->addWidget(radio_[2], 1, 0);
  reshape_grid->addWidget(edit_[2], 1, 1);
  reshape_grid->addWidget(NewLabel(reshape, "列"), 1, 2);

  auto* random = new QGroupBox(Q("随机数范围"));
  auto* random_grid = new QGridLayout(random);
  radio_[3] = NewRadio(random, "整数", [this] {
    state_.RadioButton3 = true, state_.RadioButton4 = state_.RadioButton5 = false;
  });
  radio_[4] = NewRadio(random, "小数", [this] {
    state_.RadioButton4 = true, state_.RadioButton3 = state_.RadioButton5 = false;
  });
  radio_[5] = NewRadio(random, "实数", [this] {
    state_.RadioButton5 = true, state_.RadioButton3 = state_.RadioButton4 = false;
  });
  for (int i = 3; i <= 6; ++i)
    edit_[i] = NewEdit(random, i == 3 ? s.Edit3 : i == 4 ? s.Edit4 : i == 5 ? s.Edit5 : s.Edit6);
  random_grid->addWidget(radio_[3], 0, 0);
  random_grid->addWidget(edit_[3], 0, 1);
  random_grid->addWidget(NewLabel(random, "≤  X  ≤"), 0, 2);
  random_grid->addWidget(edit_[4], 0, 3);
  random_grid->addWidget(radio_[4], 1, 0);
  random_grid->addWidget(radio_[5], 2, 0);
  random_grid->addWidget(edit_[5], 2, 1);
  random_grid->addWidget(NewLabel(random, "≤  X  ≤"), 2, 2);
  random_grid->addWidget(edit_[6], 2, 3);

  auto* series = new QWidget;
  auto* series_grid = new QGridLayout(series);
  auto* kind = new QGroupBox(Q("类型"), series);
  auto* kind_box = new QVBoxLayout(kind);
  radio_[8] = NewRadio(kind, "等差序列", [this] { Act([this] { state_.RadioButton8Click(); }); });
  radio_[9] = NewRadio(kind, "等比序列", [this] { Act([this] { state_.RadioButton9Click(); }); });
  radio_[10] = NewRadio(kind, "线性序列", [this] { Act([this] { state_.RadioButton10Click(); }); });
  radio_[11] = NewRadio(kind, "自动填充", [this] { Act([this] { state_.RadioButton11Click(); }); });
  for (int i = 8; i <= 11; ++i) kind_box->addWidget(radio_[i]);
  // This group is hidden, but its two radios must still be created: Refresh walks radio_[1] to
  // radio_[11] and would use a null pointer without them.
  auto* where = new QGroupBox(Q("序列产生在"), series);
  auto* where_box = new QVBoxLayout(where);
  radio_[6] = NewRadio(where, "行", [this] { state_.RadioButton6 = true, state_.RadioButton7 = false; });
  radio_[7] = NewRadio(where, "列", [this] { state_.RadioButton6 = false, state_.RadioButton7 = true; });
  where_box->addWidget(radio_[6]);
  where_box->addWidget(radio_[7]);
  where->setVisible(false);
  trend_ = new QCheckBox(Q("预测趋势"), series);
  // Qt has already flipped the box when clicked arrives, so checked is the new value. Act then
  // redraws, letting the state's answer decide what stays ticked and enabled.
  QObject::connect(trend_, &QCheckBox::clicked, trend_,
                   [this](bool checked) { Act([this, checked] { state_.CheckBox1Click(checked); }); });
  edit_[7] = NewEdit(series, s.Edit7);
  edit_[8] = NewEdit(series, s.Edit8);
  step_label_ = NewLabel(series, "步长值：");
  stop_label_ = NewLabel(series, "终止值：");
  series_grid->addWidget(kind, 0, 0, 3, 1);
  series_grid->addWidget(where, 0, 1);
  series_grid->addWidget(trend_, 1, 1);
  series_grid->addWidget(step_label_, 3, 0);
  series_grid->addWidget(edit_[7], 3, 1);
  series_grid->addWidget(stop_label_, 4, 0);
  series_grid->addWidget(edit_[8], 4, 1);

  pages_->addWidget(reshape);
  pages_->addWidget(random);
  pages_->addWidget(series);
  box->addWidget(pages_);
  box->addLayout(OkCancelRow(*this, state_));
  Refresh();
}

void TFrmSZCL::Act(const std::function<void()>& click) {
  click();
  Refresh();
}

void TFrmSZCL::FormShow() {
  state_.FormShow();
  Refresh();
}

// Slot 0 of both local arrays is a filler that keeps index and control number equal, and so the
// loops start at 1. A new control needs its entry at the matching index and a larger bound.
void TFrmSZCL::Refresh() {
  const DataParametersState& s = state_;
  pages_->setCurrentIndex(s.ActivePage);
  const bool checked[12] = {false,          s.RadioButton1, s.RadioButton2,  s.RadioButton3,
                            s.RadioButton4, s.RadioButton5, s.RadioButton6,  s.RadioButton7,
                            s.RadioButton8, s.RadioButton9, s.RadioButton10, s.RadioButton11};
  for (int i = 1; i <= 11; ++i) ShowRadio(radio_[i], checked[i]);
  const std::string* texts[9] = {nullptr,  &s.Edit1, &s.Edit2, &s.Edit3, &s.Edit4,
                                 &s.Edit5, &s.Edit6, &s.Edit7, &s.Edit8};
  for (int i = 1; i <= 8; ++i) ShowEdit(edit_[i], *texts[i]);
  edit_[1]->setEnabled(s.Edit1Enabled);
  edit_[2]->setEnabled(s.Edit2Enabled);
  radio_[10]->setEnabled(s.RadioButton10Enabled);
  radio_[11]->setEnabled(s.RadioButton11Enabled);
  // Each label follows the enabled flag of its edit, so a value that does not apply is greyed out
  // together with its caption.
  edit_[7]->setEnabled(s.Edit7Enabled);
  step_label_->setEnabled(s.Edit7Enabled);
  edit_[8]->setEnabled(s.Edit8Enabled);
  stop_label_->setEnabled(s.Edit8Enabled);
  const QSignalBlocker block(trend_);
  trend_->setChecked(s.CheckBox1);
}

void TFrmSZCL::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// --- TFrmXTSZ ----------------------------------------------------------------------

TFrmXTSZ::TFrmXTSZ(Workbench& workbench, QWidget* parent) : QDialog(parent), workbench_(workbench) {
  setWindowTitle(Q("系统设置"));
  auto* box = new QVBoxLayout(this);
  auto* notebook = new QTabWidget(this);
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  edit1_ = NewEdit(page, state_.Edit1);
  grid->addWidget(NewLabel(page, "小数位数设置："), 0, 0);
  grid->addWidget(edit1_, 0, 1);
  auto* default_button = new QPushButton(Q("设为默认"), page);
  default_button->setVisible(false);
  grid->addWidget(default_button, 1, 1);
  notebook->addTab(page, Q("小数设置"));
  box->addWidget(notebook);
  auto* buttons = new QHBoxLayout;
  // The dialog closes on OK only if Button2Click returns true; otherwise it stays open with the
  // typed text.
  buttons->addWidget(NewButton(this, "确定", [this] {
    if (Button2Click()) accept();
  }));
  buttons->addWidget(NewButton(this, "取消", [this] { reject(); }));
  box->addLayout(buttons);
}

// Takes the workbench's present DecimalPlaces at each showing, so the dialog follows changes made
// elsewhere since it was last open.
void TFrmXTSZ::FormShow() {
  state_.FormShow(workbench_.DecimalPlaces);
  ShowEdit(edit1_, state_.Edit1);
}

// Collects the places a new setting must reach, the workbench first and then the bound windows,
// and gives them to the state, whose result says whether to close.
bool TFrmXTSZ::Button2Click() {
  std::vector<std::function<void(std::int32_t)>> targets = {
      [this](std::int32_t places) { workbench_.DecimalPlaces = places; }};
  for (const auto& [instance, setter] : DecimalTargets()) {
    // Windows are looked up anew on each click, so one created since the last click is included
    // and a name without a window is skipped. The raw pointer is kept in targets just for the
    // length of this call.
    QWidget* window = workbench_.Window(instance);
    if (window && setter) targets.push_back([window, s = setter](std::int32_t places) { s(window, places); });
  }
  // Starts as false, so the dialog stays open unless the command gets as far as the assignment.
  // The lambda captures locals by reference and must therefore finish before this method returns.
  bool closes = false;
  RunCommand([&] { closes = state_.Button2Click(targets); });
  return closes;
}

void TFrmXTSZ::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

}  // namespace numora
