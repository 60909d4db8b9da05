/*
 * Lets the user pick a plot item, shows its attributes in the fields and writes them back on
 * request. Selecting a row loads the item into the widgets, and Apply or UseAsMark later reads the
 * widgets, so edits stay in the dialog until a button is pressed. List rows and state_.items share
 * the same index, and the list is filled once, in the constructor. The functions that touch the
 * plot state first take the workspace lock and do nothing when it is refused.
 */
#include "extensions/plot2d/plot_curve_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "extensions/plot2d/dialog_logic.h"
#include "extensions/plot2d/plot_keywords.h"
#include "extensions/plot2d/plot_painter.h"
#include "extensions/plot2d/plot_window.h"
#include "platform/ui_service.h"

namespace numora::plot2d {

namespace {

// The position in this table is the number stored in PlotItem::shape for line items, so the order
// must not change; kDotShapes serves the other items in the same way.
const char* const kLineStyles[] = {"实线", "虚线", "点线", "点划线", "双点划线", "无", "实线（边框线）"};
const char* const kDotShapes[] = {"实心点", "空心圆圈", "叉子",   "十字符号", "米字符号", "方块",  "菱形",
                                  "上三角", "下三角",   "左三角", "右三角",   "五角星",   "六角星"};

// A field holding at most 30 characters, as a number.
std::optional<double> ShortField(const QLineEdit* edit) {
  // An empty result makes Apply keep the item's old value.
  if (edit->text().size() > 30) return std::nullopt;
  return FieldValue(edit->text().toStdU16String());
}

}  // namespace

PlotCurveDialog::PlotCurveDialog(PlotState& state, ScriptEngine& engine, QWidget* parent)
    : QDialog(parent), state_(state), engine_(engine) {
  setObjectName("DlgPlotCurveSet");
  setWindowTitle("Plot 曲线设置");
  setFont(QFont("宋体", 10));
  auto* grid = new QGridLayout(this);
  kind_label = new QLabel("请选择一条曲线（点）", this);
  kind_label->setObjectName("350");
  grid->addWidget(kind_label, 0, 0, 1, 3);
  items = new QListWidget(this);
  items->setObjectName("351");
  grid->addWidget(items, 1, 0, 6, 1);
  grid->addWidget(new QLabel("曲线（点）颜色", this), 1, 1);
  swatch_widget = new QWidget(this);
  swatch_widget->setFixedSize(30, 14);
  swatch_widget->setAutoFillBackground(true);
  grid->addWidget(swatch_widget, 1, 2);
  choose = new QPushButton("选择", this);
  choose->setObjectName("353");
  grid->addWidget(choose, 1, 3);
  grid->addWidget(new QLabel("曲线（点）粗细", this), 2, 1);
  thickness = new QLineEdit(this);
  thickness->setObjectName("355");
  grid->addWidget(thickness, 2, 2, 1, 2);
  grid->addWidget(new QLabel("曲线（点）形状", this), 3, 1);
  shape = new QComboBox(this);
  shape->setObjectName("357");
  grid->addWidget(shape, 3, 2, 1, 2);
  grid->addWidget(new QLabel("绘图点数", this), 4, 1);
  points = new QLineEdit(this);
  points->setObjectName("359");
  grid->addWidget(points, 4, 2, 1, 2);
  visible = new QCheckBox("绘制曲线（点）", this);
  visible->setObjectName("360");
  grid->addWidget(visible, 5, 1, 1, 3);
  apply = new QPushButton("修改所选曲线（点）属性", this);
  apply->setObjectName("361");
  as_mark = new QPushButton("将当前设置设为标记属性", this);
  as_mark->setObjectName("362");
  grid->addWidget(apply, 6, 1, 1, 3);
  grid->addWidget(as_mark, 7, 1, 1, 3);

  {
    // The block releases the lock as soon as the names are copied. If the lock is refused, the
    // list stays empty.
    WorkspaceLock lock(engine_, 2);
    if (lock.Held())
      for (const auto& item : state_.items) items->addItem(QString::fromStdU16String(item->name));
  }
  SetSwatch(0);
  // The selection, not the current row: the list makes its first row current
  // when it takes the focus, and the dialog opens with nothing selected.
  connect(items, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = items->selectedItems();
    Select(chosen.isEmpty() ? -1 : items->row(chosen.front()));
  });
  connect(choose, &QPushButton::clicked, this, &PlotCurveDialog::ChooseColour);
  connect(apply, &QPushButton::clicked, this, &PlotCurveDialog::Apply);
  connect(as_mark, &QPushButton::clicked, this, &PlotCurveDialog::UseAsMark);
}

// Keeps the number beside the painted colour, because Apply and UseAsMark read swatch_ and not the
// palette.
void PlotCurveDialog::SetSwatch(uint32_t bgr) {
  swatch_ = bgr;
  QPalette pal = swatch_widget->palette();
  pal.setColor(QPalette::Window, ColorOf(bgr));
  swatch_widget->setPalette(pal);
}

void PlotCurveDialog::Select(int index) {
  WorkspaceLock lock(engine_, 2);
  if (!lock.Held()) return;
  // Stored before the range check, so that -1 for an empty selection replaces the old index and
  // Apply then asks for a curve. The fields keep their last contents in that case.
  selected_ = index;
  if (index < 0 || index >= static_cast<int>(state_.items.size())) return;
  const PlotItem& item = *state_.items[index];
  kind_label->setText(item.line ? "所选图形为曲线图" : "所选图形为散点图");
  SetSwatch(item.color);
  thickness->setText(QString::number(item.thickness));
  // Lines and dots have different shape lists, so the box is refilled before the item's index is
  // set in it.
  shape->clear();
  if (item.line)
    for (const char* s : kLineStyles) shape->addItem(s);
  else
    for (const char* s : kDotShapes) shape->addItem(s);
  shape->setCurrentIndex(item.shape);
  points->setText(QString::number(item.points));
  visible->setChecked(item.visible);
}

void PlotCurveDialog::ChooseColour() {
  // The colour dialog takes red in the high byte while the swatch has it in the low byte, so the
  // two are swapped on the way in and again on the way out: 0x332211 becomes 0x112233.
  const uint32_t rgb = ((swatch_ & 0xff) << 16) | (swatch_ & 0xff00) | ((swatch_ >> 16) & 0xff);
  if (const std::optional<uint32_t> chosen = Ui().ChooseColor(rgb, this))
    SetSwatch(((*chosen & 0xff) << 16) | (*chosen & 0xff00) | ((*chosen >> 16) & 0xff));
}

void PlotCurveDialog::Apply() {
  WorkspaceLock lock(engine_, 2);
  if (!lock.Held()) return;
  if (selected_ < 0 || selected_ >= static_cast<int>(state_.items.size())) {
    Ui().MessageBox("请选择一条曲线！", kPlotCaption, MsgButtons::Ok, MsgIcon::Information, this);
    return;
  }
  PlotItem& item = *state_.items[selected_];
  item.color = swatch_;
  // The box has index -1 when nothing is chosen in it, which becomes shape 0.
  item.shape = std::max(shape->currentIndex(), 0);
  // Values outside 0 to 100 leave the thickness as it was, and fractions are cut: 2.9 gives 2.
  if (const auto t = ShortField(thickness); t && *t >= 0 && *t <= 100) item.thickness = TruncToInt(*t);
  // Other kinds ignore this field. A number above kMaxPlotPoints brings a message and keeps the
  // old count, but the remaining attributes are still applied. The points are not computed again
  // here; the new count is read at the next evaluation.
  if (const auto n = ShortField(points); n && *n > 1 && item.kind >= kIufun && item.kind <= kIpfun) {
    if (*n > kMaxPlotPoints)
      Ui().MessageBox(kTooManyPoints, kPlotCaption, MsgButtons::Ok, MsgIcon::Information, this);
    else
      item.points = TruncToInt(*n);
  }
  item.visible = visible->isChecked();
}

void PlotCurveDialog::UseAsMark() {
  WorkspaceLock lock(engine_, 2);
  if (!lock.Held()) return;
  state_.mark_color = swatch_;
  // The mark needs no selected item. Its size is at least 5: a thickness of 3 gives 5, and 12.7
  // gives 12.
  const int size = TruncToInt(FieldValue(thickness->text().toStdU16String()));
  state_.mark_size = size < 5 ? 5 : size;
}

}  // namespace numora::plot2d
