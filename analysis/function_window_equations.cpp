// Pages 9 and 10 of the function window: a system of nonlinear equations and
// one equation in x, over the page logic of analysis/equation_pages.h.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "analysis/function_window.h"
#include "analysis/equation_pages.h"
#include "platform/command_runner.h"
#include "platform/qt_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// The parent passed in owns the new widget, as in any Qt widget tree, so the callers keep plain
// pointers and delete nothing.
QLineEdit* NewEdit(const char* name, const char* text, QWidget* parent) {
  auto* e = new QLineEdit(QString::fromUtf8(text), parent);
  e->setObjectName(name);
  return e;
}

// A string grid whose row 0 and column 0 are its fixed header cells.
QTableWidget* NewStringGrid(const char* name, int cols, QWidget* parent) {
  // Two rows are a header and one data row; SetUpEquationGrids later changes the count. Qt's own
  // headers are hidden because ordinary cells take their place.
  auto* g = new QTableWidget(2, cols, parent);
  g->setObjectName(name);
  g->horizontalHeader()->setVisible(false);
  g->verticalHeader()->setVisible(false);
  return g;
}

// Takes the column before the row, the reverse of QTableWidget's item(row, col). An existing item
// is reused, so calling this again on the same cell only refreshes it; a new item passes into the
// grid's ownership.
void SetFixedCell(QTableWidget* grid, int col, int row, const std::string& text) {
  auto* item = grid->item(row, col);
  if (!item) grid->setItem(row, col, item = new QTableWidgetItem);
  // Enabled alone leaves out the editable and selectable flags, so a label cannot be typed over.
  item->setFlags(Qt::ItemIsEnabled);
  item->setBackground(grid->palette().button());
  item->setText(Q(text));
}

// A cell nobody has filled has no item at all; it reads as an empty string instead of a null
// pointer being followed.
std::string CellText(const QTableWidget* grid, int col, int row) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? S(item->text()) : std::string();
}

}  // namespace

// Makes the widgets of both pages first and connects the signals last, so no handler can run while
// a widget it uses is still to be made.
void TFrmHSFC::BuildEquationPages() {
  // Page 9: the system, its count, tolerance and budget above the two grids.
  {
    QWidget* page = AddPage("非线性方程组");
    auto* fields = new QHBoxLayout;
    Edit12 = NewEdit("Edit12", "1", page);
    Edit13 = NewEdit("Edit13", "1e-5", page);
    Edit14 = NewEdit("Edit14", "1000", page);
    const std::pair<const char*, QLineEdit*> labelled[] = {
        {"方程个数", Edit12}, {"精度控制", Edit13}, {"最大迭代次数", Edit14}};
    for (const auto& [label, edit] : labelled) {
      fields->addWidget(new QLabel(QString::fromUtf8(label), page));
      fields->addWidget(edit);
    }
    // QLayout itself offers no addLayout, hence the cast: it relies on AddPage giving the page a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(fields);
    StringGrid1 = NewStringGrid("StringGrid1", 2, page);
    StringGrid2 = NewStringGrid("StringGrid2", 3, page);
    page->layout()->addWidget(StringGrid1);
    page->layout()->addWidget(StringGrid2);
    Button6 = new QPushButton(QString::fromUtf8("计算"), page);
    Button6->setObjectName("Button6");
    page->layout()->addWidget(Button6);
    // The 1 matches the initial text of Edit12. Both grids must exist by now, since the call fills
    // each of them and sets their column widths.
    SetUpEquationGrids(1, true);
  }
  // Page 10: f(x) = 0 with its start value, budget and tolerance.
  {
    QWidget* page = AddPage("单变量求解");
    auto* form = new QFormLayout;
    Edit15 = NewEdit("Edit15", "", page);
    Edit16 = NewEdit("Edit16", "100", page);
    Edit17 = NewEdit("Edit17", "1e-5", page);
    form->addRow(QString::fromUtf8("初值"), Edit15);
    form->addRow(QString::fromUtf8("迭代次数"), Edit16);
    form->addRow(QString::fromUtf8("精度控制"), Edit17);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
    auto* equation = new QHBoxLayout;
    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName("Memo1");
    Memo1->setMaximumHeight(60);
    equation->addWidget(new QLabel("f(x)=", page));
    equation->addWidget(Memo1);
    equation->addWidget(new QLabel("=0", page));
    static_cast<QVBoxLayout*>(page->layout())->addLayout(equation);
    Button7 = new QPushButton(QString::fromUtf8("计算"), page);
    Button7->setObjectName("Button7");
    page->layout()->addWidget(Button7);
    page->layout()->addWidget(new QLabel(QString::fromUtf8("方程的解"), page));
    Memo2 = new QPlainTextEdit(page);
    Memo2->setObjectName("Memo2");
    Memo2->setReadOnly(true);
    page->layout()->addWidget(Memo2);
  }
  connect(Edit12, &QLineEdit::textChanged, this, &TFrmHSFC::Edit12Change);
  connect(Button6, &QPushButton::clicked, this, &TFrmHSFC::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &TFrmHSFC::Button7Click);
}

// Fits both grids to count equations and rewrites the fixed cells. Equations and start values in
// rows that remain are kept, while setRowCount discards those in rows cut off: going from 3 to 2
// drops row 3, and going back to 3 brings an empty row.
void TFrmHSFC::SetUpEquationGrids(std::int32_t count, bool shown) {
  StringGrid1->setColumnCount(2);
  StringGrid2->setColumnCount(3);
  // One row more than the equations, for the header in row 0; Button6Click takes it off again to
  // get the number of equations.
  StringGrid1->setRowCount(count + 1);
  StringGrid2->setRowCount(count + 1);
  SetFixedCell(StringGrid1, 0, 0, "");
  SetFixedCell(StringGrid1, 1, 0, std::string(shown ? kEquationHeaderShown : kEquationHeaderChanged));
  SetFixedCell(StringGrid2, 0, 0, "");
  SetFixedCell(StringGrid2, 1, 0, std::string(kStartValueHeader));
  SetFixedCell(StringGrid2, 2, 0, std::string(kSolutionHeader));
  for (std::int32_t i = 1; i <= count; ++i) {
    SetFixedCell(StringGrid1, 0, i, EquationRowLabel(i));
    SetFixedCell(StringGrid2, 0, i, StartValueRowLabel(i));
  }
  FormResize();
}

void TFrmHSFC::FormShow() {
  // Sizes the grids again from whatever Edit12 holds when the window is shown. ShownEquationCount
  // gives a plain number for any text it returns from, so there is no rejection branch as in
  // Edit12Change.
  RunCommand([this] { SetUpEquationGrids(ShownEquationCount(S(Edit12->text())), true); });
}

void TFrmHSFC::Edit12Change() {
  // textChanged fires at every edit, so this also sees half-typed numbers. When no count comes
  // back, the message is shown and the grids keep their present size and contents.
  const std::optional<std::int32_t> count = ChangedEquationCount(S(Edit12->text()));
  if (!count) {
    Ui().ShowMessage(kNotAnIntegerMessage);
    return;
  }
  SetUpEquationGrids(*count, false);
}

void TFrmHSFC::FormResize() {
  // Covers a resize that arrives while StringGrid1 is still null. Testing one grid is enough, as
  // BuildEquationPages makes the two together.
  if (!StringGrid1) return;
  StringGrid1->setColumnWidth(0, kEquationLabelWidth);
  StringGrid1->setColumnWidth(1, EquationColumnWidth(StringGrid1->width()));
  StringGrid2->setColumnWidth(0, kEquationLabelWidth);
  StringGrid2->setColumnWidth(1, StartColumnWidth(StringGrid2->width()));
  StringGrid2->setColumnWidth(2, StartColumnWidth(StringGrid2->width()));
}

void TFrmHSFC::Button6Click() {
  RunCommand([this] {
    // The count comes from the grid and not from Edit12, whose text may have been refused; the
    // rows on screen are what gets solved.
    const int n = StringGrid1->rowCount() - 1;
    std::vector<std::string> equations, starts;
    for (int i = 1; i <= n; ++i) {
      // Grid row i lands at index i - 1 in both vectors, so an equation and the start value beside
      // it share an index.
      equations.push_back(CellText(StringGrid1, 1, i));
      starts.push_back(CellText(StringGrid2, 1, i));
    }
    const SystemPageOutcome outcome =
        SolveSystemPage(Parser1, equations, starts, S(Edit13->text()), S(Edit14->text()));
    // Solution and message are tested separately, so an outcome may carry both. Without a
    // solution, column 2 is left as it was.
    if (outcome.solution) {
      const auto& texts = *outcome.solution;
      for (int i = 1; i <= static_cast<int>(texts.size()); ++i) {
        auto* item = StringGrid2->item(i, 2);
        // A solution cell gets its item on first use. The text at index 0 belongs to row 1, below
        // the header.
        if (!item) StringGrid2->setItem(i, 2, item = new QTableWidgetItem);
        item->setText(Q(texts[static_cast<std::size_t>(i) - 1]));
      }
    }
    if (!outcome.message.empty()) Ui().ShowMessage(outcome.message);
  });
}

void TFrmHSFC::Button7Click() {
  RunCommand([this] {
    // Output lines reach Memo2 through the callback and are appended to what it already holds; the
    // returned text is shown only if not empty.
    const std::string message = SolveSingleEquationPage(
        Parser1, S(Edit15->text()), S(Edit16->text()), S(Edit17->text()), S(Memo1->toPlainText()),
        [this](const std::string& line) { Memo2->appendPlainText(Q(line)); });
    if (!message.empty()) Ui().ShowMessage(message);
  });
}

void TFrmHSFC::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, as when a minimised window is restored;
  // skipping them keeps the grids from being set up again then.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TFrmHSFC::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

}  // namespace numora
