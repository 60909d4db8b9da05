/*
 * Shows one item's points as text entries, lets the user collect some of them, and supplies the
 * point to be marked on the plot. SelectSource picks the item and ListPoints fills the data list
 * from it. After that the list texts are the working data: coordinates are parsed back out of them
 * for Pick, Mark and Choose. A change of the current data row updates the text field and asks for
 * a repaint. Signals are blocked wherever one list is changed on behalf of the other, so the row
 * handlers don't set each other off.
 */
#include "extensions/plot2d/plot_select_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "extensions/plot2d/dialog_logic.h"
#include "extensions/plot2d/plot_window.h"
#include "platform/ui_service.h"

namespace numora::plot2d {

namespace {

constexpr const char* kNotIncreasing = "数据源不是按x递增的，无法进行操作！";

std::u16string Text(const QListWidgetItem* item) {
  return item ? item->text().toStdU16String() : std::u16string();
}

// One x per row in row order, so an index found in the result is also a row of the list.
std::vector<double> XsOf(const QListWidget* list) {
  std::vector<double> xs;
  for (int i = 0; i < list->count(); ++i) xs.push_back(EntryX(Text(list->item(i))));
  return xs;
}

}  // namespace

PlotSelectDialog::PlotSelectDialog(PlotState& state, ScriptEngine& engine,
                                   std::function<void(const QString&)> show_text,
                                   std::function<void()> repaint, QWidget* parent)
    : QDialog(parent),
      state_(state),
      engine_(engine),
      show_text_(std::move(show_text)),
      repaint_(std::move(repaint)) {
  setObjectName("DlgPlotSelectDot");
  setWindowTitle("Plot 选择数据");
  setFont(QFont("宋体", 10));
  // Closing deletes the dialog, so it must be created with new, and pointers to it end with the
  // close.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("数据缓冲区名称：", this), 0, 0);
  sources = new QComboBox(this);
  sources->setObjectName("471");
  grid->addWidget(sources, 0, 1, 1, 3);
  grid->addWidget(new QLabel("当前数据：", this), 1, 0);
  current = new QLineEdit(this);
  current->setObjectName("474");
  grid->addWidget(current, 1, 1, 1, 3);
  data = new QListWidget(this);
  data->setObjectName("475");
  chosen = new QListWidget(this);
  chosen->setObjectName("476");
  grid->addWidget(data, 2, 0, 1, 2);
  grid->addWidget(chosen, 2, 2, 1, 2);
  const char* texts[] = {"选择", "删除", "清空", "缓冲区数据", "所选择数据"};
  QPushButton** buttons[] = {&choose, &remove, &clear, &show_data, &show_chosen};
  for (int i = 0; i < 5; ++i) {
    *buttons[i] = new QPushButton(texts[i], this);
    (*buttons[i])->setObjectName(QString::number(477 + i));
    // Ids run from 477 to 481, three buttons to a row: i = 4 lands in row 4, column 1.
    grid->addWidget(*buttons[i], 3 + i / 3, i % 3);
  }

  current->clear();
  {
    WorkspaceLock lock(engine_, 2);
    if (lock.Held()) {
      // Added in item order, so a combo index is also an index into state_.items.
      for (const auto& item : state_.items) sources->addItem(QString::fromStdU16String(item->name));
    }
  }
  // The remembered index may be -1 or lie past the end of a list that has since become shorter;
  // then no source is selected.
  if (state_.selected_item >= 0 && state_.selected_item < sources->count()) {
    sources->setCurrentIndex(state_.selected_item);
    ListPoints(state_.selected_item, false);
  } else {
    sources->setCurrentIndex(-1);
  }
  // The activated signal comes from the user's choice only, so setting the index in code does not
  // run SelectSource.
  connect(sources, &QComboBox::activated, this, &PlotSelectDialog::SelectSource);
  connect(data, &QListWidget::currentRowChanged, this, &PlotSelectDialog::DataRowChanged);
  connect(chosen, &QListWidget::currentRowChanged, this, &PlotSelectDialog::ChosenRowChanged);
  connect(choose, &QPushButton::clicked, this, &PlotSelectDialog::Choose);
  // takeItem hands the item over to the caller, hence the delete; with no current row it gives
  // null and nothing happens.
  connect(remove, &QPushButton::clicked, this, [this] { delete chosen->takeItem(chosen->currentRow()); });
  connect(clear, &QPushButton::clicked, this, &PlotSelectDialog::ClearChosen);
  connect(show_data, &QPushButton::clicked, this, [this] { ShowAll(data); });
  connect(show_chosen, &QPushButton::clicked, this, [this] { ShowAll(chosen); });
}

PlotSelectDialog::~PlotSelectDialog() {
  if (repaint_) repaint_();
}

bool PlotSelectDialog::ListPoints(int index, bool asking) {
  QSignalBlocker block(data);
  data->clear();
  std::vector<double> xs, ys;
  {
    // The points are copied under the lock, so the formatting and the message boxes below run
    // without holding it.
    WorkspaceLock lock(engine_, 2);
    if (!lock.Held() || index < 0 || index >= static_cast<int>(state_.items.size())) return false;
    xs = state_.items[index]->x;
    ys = state_.items[index]->y;
  }
  const auto entries = PointEntries(xs, ys);
  // There are no entries when x is not increasing. The constructor only reports this, while a
  // source chosen by the user can still be viewed as raw text.
  if (!entries) {
    if (!asking) {
      Ui().MessageBox(kNotIncreasing, kPlotCaption, MsgButtons::Ok, MsgIcon::None, this);
    } else if (Ui().MessageBox(std::string(kNotIncreasing) + "\r\n\r\n查看数据吗？", kPlotCaption,
                               MsgButtons::OkCancel, MsgIcon::None, this) == MsgResult::Ok) {
      QString all;
      for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        all += QString::fromStdU16String(PointEntryText(xs[i], ys[i])) + "\r\n";
      show_text_(all);
    }
    return false;
  }
  for (const std::u16string& e : *entries) data->addItem(QString::fromStdU16String(e));
  return true;
}

void PlotSelectDialog::SelectSource(int index) {
  // The chosen points belong to the previous source, so they are dropped along with the current
  // text.
  QSignalBlocker block(chosen);
  chosen->clear();
  current->clear();
  {
    WorkspaceLock lock(engine_, 2);
    if (!lock.Held()) return;
    if (index < 0 || index >= static_cast<int>(state_.items.size())) {
      Ui().MessageBox("无效的数据缓冲区！", kPlotCaption, MsgButtons::Ok, MsgIcon::None, this);
      return;
    }
    state_.selected_item = index;
  }
  // Called after the block has released the lock, since ListPoints takes its own.
  ListPoints(index, true);
}

void PlotSelectDialog::DataRowChanged(int row) {
  // Row -1 means the list has no current item.
  if (row < 0) return;
  // The row number is appended to the entry, so row 3 ends in " :: 3".
  current->setText(data->item(row)->text() + " :: " + QString::number(row));
  if (repaint_) repaint_();
}

void PlotSelectDialog::ChosenRowChanged(int row) {
  if (row < 0) return;
  const QString text = chosen->item(row)->text();
  current->setText(text);
  // Choose copies entry texts unchanged, so an exact match finds the same point in the data list.
  const auto found = data->findItems(text, Qt::MatchExactly);
  if (!found.isEmpty()) {
    // Otherwise DataRowChanged would replace the text just set with one carrying a row number; the
    // repaint it would have asked for is made here instead.
    QSignalBlocker block(data);
    data->setCurrentItem(found.first());
    if (repaint_) repaint_();
  }
}

void PlotSelectDialog::Pick(double v) {
  const int i = PickEntry(XsOf(data), v);
  if (i < 0) return;
  // Signals are left on, so a move to another row updates the text and the mark through
  // DataRowChanged.
  data->setCurrentRow(i);
}

std::optional<SelectionMark> PlotSelectDialog::Mark() const {
  const QListWidgetItem* item = data->currentItem();
  if (!item) return std::nullopt;
  return SelectionMark{EntryX(Text(item)), EntryY(Text(item))};
}

void PlotSelectDialog::Choose() {
  const QListWidgetItem* item = data->currentItem();
  if (!item) return;
  // The search relies on the chosen list being in ascending x, which inserting at this index
  // keeps; a negative index adds nothing.
  const int at = SortedInsertIndex(XsOf(chosen), EntryX(Text(item)));
  if (at >= 0) chosen->insertItem(at, item->text());
}

void PlotSelectDialog::ClearChosen() {
  if (Ui().MessageBox("全部删除已经选择的数据吗？", kPlotCaption, MsgButtons::OkCancel, MsgIcon::None,
                      this) == MsgResult::Ok)
    chosen->clear();
}

void PlotSelectDialog::ShowAll(const QListWidget* list) {
  QString all;
  for (int i = 0; i < list->count(); ++i) all += list->item(i)->text() + "\r\n";
  show_text_(all);
}

}  // namespace numora::plot2d
