/*
 * Builds the tabbed function window and connects its buttons to the page functions. The
 * constructor adds the pages in the order of FunctionWindowPages, since Refresh selects a tab by
 * that index and pictures_ is indexed the same way. A button handler reads its input fields, hands
 * the texts to a page function inside RunCommand and passes the outcome to Apply, which shows the
 * message and writes the result field. The integral and the calculator share Parser1.
 */
#include "analysis/function_window.h"

#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/function_pages.h"
#include "analysis/numeric/radix_conversion.h"
#include "core/workbench.h"
#include "platform/command_runner.h"
#include "platform/jpeg_image.h"
#include "platform/qt_text.h"
#include "platform/ui_service.h"

// The formula pictures are compiled into the library that holds this window.
static void InitFunctionWindowPictures() { Q_INIT_RESOURCE(function_window_pictures); }

namespace numora {

namespace {

const char* const kPositiveHint = "请输入正数";

const char* const kCalculatorHelp =
    "运算符: + - * / ^ (乘方) DIV (整除) MOD (取余)，可用括号。\n"
    "常数: PI。变量: A B C D E X Y T (初值为 0)。\n"
    "单变量函数: SIN COS tg COTAN ARCsin ARCcos ARCtg SINH COSH EXP LN lg LOG2 SQR SQRT ABS "
    "TRUNC INT CEIL FLOOR HEAV SIGN ZERO PH RND RANDOM\n"
    "双变量函数: MAX(a,b) MIN(a,b) POWER(a,b) INTPOWER(a,b) LOGN(底,x) ARG(x,y)\n"
    "角度以弧度计。表达式中不许有空格，例如: SIN(X)+X^2/3";

// Read-only stops typing only; setText from the program still works, which is how the result
// fields are filled.
QLineEdit* NewEdit(const char* name, QWidget* parent, bool read_only = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(read_only);
  return e;
}

QPlainTextEdit* NewMemo(const char* name, QWidget* parent, bool read_only = false) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(name);
  m->setReadOnly(read_only);
  return m;
}

QPushButton* NewButton(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

// A row: label, input, and the hint beside it.
void AddInput(QFormLayout* form, const char* label, QLineEdit* edit, const char* hint = nullptr) {
  // Neither the row nor the hint label gets a parent here. Qt assigns the page as parent once the
  // form is added to the page's layout, and the page then owns them.
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  if (hint) row->addWidget(new QLabel(QString::fromUtf8(hint)));
  form->addRow(QString::fromUtf8(label), row);
}

}  // namespace

TFrmHSFC::TFrmHSFC(QWidget* parent) : QDialog(parent) {
  // Registers the compiled-in pictures. It has to run before the first AddPicture, otherwise the
  // resource paths may not be found and the labels stay empty.
  InitFunctionWindowPictures();
  setObjectName("FrmHSFC");
  setWindowTitle(QString::fromUtf8("函数窗口"));
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(PageControl1);

  // Pages 0 to 4: one special function each.
  struct SimplePage {
    const char* caption;
    const char* picture;
    const char* input_label;
    // The address of a member such as Edit1, so that the loop can store the new widget in the
    // member itself; the same holds for `button` and `result`.
    QLineEdit** input;
    const char* input_name;
    const char* hint;
    QPushButton** button;
    const char* button_name;
    const char* button_caption;
    QLineEdit** result;
    const char* result_name;
  };
  // The row index serves as page number, as tab index and as slot in pictures_, so the rows must
  // keep the order of FunctionWindowPages: row 2 has to be kBetaPage.
  const SimplePage simple[] = {
      {"伽玛函数", "gamma_formula.jpg", "x =", &Edit1, "Edit1", kPositiveHint, &Button1, "Button1",
       "计算伽玛函数值", &Edit2, "Edit2"},
      {"误差函数", "error_function_formula.jpg", "x =", &Edit3, "Edit3", nullptr, &Button2, "Button2",
       "误差函数计算", &Edit4, "Edit4"},
      {"贝塔函数", "beta_formula.jpg", "p =", &Edit5, "Edit5", kPositiveHint, &Button3, "Button3",
       "贝塔函数计算", &Edit7, "Edit7"},
      {"谱西函数", "psi_formula.jpg", "x =", &Edit8, "Edit8", kPositiveHint, &Button4, "Button4",
       "谱西函数计算", &Edit9, "Edit9"},
      {"正态概率积分", "normal_integral_formula.jpg", "x =", &Edit10, "Edit10", nullptr, &Button5, "Button5",
       "正态概率积分", &Edit11, "Edit11"},
  };
  for (int k = 0; k < 5; ++k) {
    const SimplePage& s = simple[k];
    QWidget* page = AddPage(s.caption);
    pictures_[k] = AddPicture(page, s.picture);
    auto* form = new QFormLayout;
    *s.input = NewEdit(s.input_name, page);
    AddInput(form, s.input_label, *s.input, s.hint);
    // A table row describes one input, but beta takes two. The q field is added here, between p
    // and the result, so that it also stands between them on the page.
    if (k == kBetaPage) {
      Edit6 = NewEdit("Edit6", page);
      AddInput(form, "q =", Edit6, kPositiveHint);
    }
    *s.result = NewEdit(s.result_name, page, true);
    form->addRow(QString::fromUtf8("结果:"), *s.result);
    // QLayout has no addLayout, hence the cast. It holds because AddPage gives each page a
    // QVBoxLayout; a different layout there would break these casts.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
    *s.button = NewButton(s.button_name, s.button_caption, page);
    page->layout()->addWidget(*s.button);
    static_cast<QVBoxLayout*>(page->layout())->addStretch();
  }
  // Starting values only: a launcher's text replaces them in Refresh, and an empty grid cell
  // clears the field.
  Edit1->setText("1");
  Edit5->setText("1");
  Edit6->setText("1");

  // Page 5: the definite integral, the limits at the head and foot of the sign.
  {
    QWidget* page = AddPage("定积分");
    auto* grid = new QGridLayout;
    Edit21 = NewEdit("Edit21", page);
    Edit22 = NewEdit("Edit22", page);
    Edit21->setMaximumWidth(90);
    Edit22->setMaximumWidth(90);
    // No page is passed, because AddPicture would then put the label into the page's vertical
    // layout; the grid places it between the two limits instead.
    pictures_[kIntegralPage] = AddPicture(nullptr, "definite_integral_formula.jpg");
    Memo3 = NewMemo("Memo3", page);
    Memo3->setMaximumHeight(80);
    // Edit21 at the top is the upper limit and Edit22 at the bottom the lower one, the reverse of
    // the order in which IntegralPage takes them.
    grid->addWidget(Edit21, 0, 0);
    grid->addWidget(pictures_[kIntegralPage], 1, 0);
    grid->addWidget(Edit22, 2, 0);
    grid->addWidget(Memo3, 1, 1);
    grid->addWidget(new QLabel("dx"), 1, 2);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(grid);
    auto* form = new QFormLayout;
    Edit23 = NewEdit("Edit23", page, true);
    form->addRow(QString::fromUtf8("积分值:"), Edit23);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
    Button10 = NewButton("Button10", "计算积分", page);
    page->layout()->addWidget(Button10);
  }

  // Page 6: factorial.
  {
    QWidget* page = AddPage("阶乘计算");
    auto* form = new QFormLayout;
    Edit18 = NewEdit("Edit18", page);
    Edit19 = NewEdit("Edit19", page, true);
    form->addRow("n =", Edit18);
    form->addRow("n! =", Edit19);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
    Button8 = NewButton("Button8", "计算", page);
    page->layout()->addWidget(Button8);
    static_cast<QVBoxLayout*>(page->layout())->addStretch();
  }

  // Page 7: radix conversion.
  {
    QWidget* page = AddPage("进位制");
    auto* form = new QFormLayout;
    Edit24 = NewEdit("Edit24", page);
    Edit25 = NewEdit("Edit25", page);
    Edit26 = NewEdit("Edit26", page);
    Edit27 = NewEdit("Edit27", page, true);
    // The number field holds kMaxRadixNumberLength characters; its binary
    // digits are up to 3.33 times as many, and the result must not be cut.
    Edit26->setMaxLength(static_cast<int>(kMaxRadixNumberLength));
    // setMaxLength also cuts text set by the program. Four places per input digit are enough for
    // whole numbers: 9999 has 14 binary digits, and 16 are allowed.
    Edit27->setMaxLength(static_cast<int>(4 * kMaxRadixNumberLength));
    form->addRow(QString::fromUtf8("原进制："), Edit24);
    form->addRow(QString::fromUtf8("进位制："), Edit25);
    form->addRow(QString::fromUtf8("原数："), Edit26);
    form->addRow(QString::fromUtf8("进位数："), Edit27);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
    Button11 = NewButton("Button11", "计算", page);
    page->layout()->addWidget(Button11);
    static_cast<QVBoxLayout*>(page->layout())->addStretch();
  }

  // Page 8: the formula calculator and its help.
  {
    QWidget* page = AddPage("算式计算器");
    Memo4 = NewMemo("Memo4", page);
    Memo5 = NewMemo("Memo5", page, true);
    MemoHelp = NewMemo("MemoHelp", page, true);
    MemoHelp->setPlainText(QString::fromUtf8(kCalculatorHelp));
    Memo4->setMaximumHeight(70);
    Memo5->setMaximumHeight(40);
    page->layout()->addWidget(new QLabel(QString::fromUtf8("算式:")));
    page->layout()->addWidget(Memo4);
    page->layout()->addWidget(new QLabel(QString::fromUtf8("结果:")));
    page->layout()->addWidget(Memo5);
    Button12 = NewButton("Button12", "计算", page);
    page->layout()->addWidget(Button12);
    page->layout()->addWidget(MemoHelp);
  }

  // Pages 9 and 10: the equation solvers (function_window_equations.cpp).
  BuildEquationPages();

  // Page 11: factorisation.
  {
    // Must come after BuildEquationPages: tabs are numbered as they are added, and this one needs
    // index 11, kFactorisationPage.
    QWidget* page = AddPage("分解因数");
    Memo7 = NewMemo("Memo7", page);
    Memo7->setMaximumHeight(50);
    // The same text DigitCountLabel gives for an empty input, as textChanged does not fire until
    // Memo7 is edited.
    Label39 = new QLabel(QString::fromUtf8("0位"), page);
    Label39->setObjectName("Label39");
    Memo8 = NewMemo("Memo8", page, true);
    auto* row = new QHBoxLayout;
    row->addWidget(Memo7);
    row->addWidget(Label39);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    Button9 = NewButton("Button9", "分解质因数", page);
    page->layout()->addWidget(Button9);
    page->layout()->addWidget(Memo8);
  }

  // Connected after all these pages are built; before that the button members are still null and a
  // connection would fail.
  connect(Button1, &QPushButton::clicked, this, &TFrmHSFC::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFrmHSFC::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFrmHSFC::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TFrmHSFC::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TFrmHSFC::Button5Click);
  connect(Button8, &QPushButton::clicked, this, &TFrmHSFC::Button8Click);
  connect(Button9, &QPushButton::clicked, this, &TFrmHSFC::Button9Click);
  connect(Button10, &QPushButton::clicked, this, &TFrmHSFC::Button10Click);
  connect(Button11, &QPushButton::clicked, this, &TFrmHSFC::Button11Click);
  connect(Button12, &QPushButton::clicked, this, &TFrmHSFC::Button12Click);
  connect(Memo7, &QPlainTextEdit::textChanged, this, &TFrmHSFC::Memo7Change);
  resize(560, 420);
}

// Applies launch_ to the window. Fields the launch does not name keep their text, so earlier input
// on other pages survives.
void TFrmHSFC::Refresh() {
  PageControl1->setCurrentIndex(launch_.page);
  // The input fields a launcher may fill, by number.
  const std::pair<int, QLineEdit*> fields[] = {{1, Edit1}, {3, Edit3}, {5, Edit5},
                                               {6, Edit6}, {8, Edit8}, {10, Edit10}};
  // Matches each text to its field by number. The beta launcher sends 5 and 6, so Edit5 and Edit6
  // are both set; a number without an entry in `fields` is skipped.
  for (const auto& [number, text] : launch_.fields)
    for (const auto& [field_number, field] : fields)
      if (field_number == number) field->setText(QString::fromStdString(text));
}

// Appends a tab, so the order of the calls decides the page index. The layout needs no variable:
// constructed with the page, it installs itself and is reached through page->layout().
QWidget* TFrmHSFC::AddPage(const char* caption) {
  auto* page = new QWidget(PageControl1);
  new QVBoxLayout(page);
  PageControl1->addTab(page, QString::fromUtf8(caption));
  return page;
}

// Returns a label in every case. If the resource cannot be opened or decoded, the label has no
// pixmap and the page works without its picture.
QLabel* TFrmHSFC::AddPicture(QWidget* page, const char* resource) {
  auto* label = new QLabel(page);
  QFile file(QString(":/function_window/") + resource);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    if (auto image =
            DecodeJpeg(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
      // The rows are packed at three bytes a pixel, so the stride is given explicitly. QImage
      // would otherwise expect rows padded to four bytes: for a width of 5, 16 bytes instead of
      // 15, and the picture would be skewed.
      const QImage view(image->pixels.data(), image->width, image->height, image->width * 3,
                        QImage::Format_RGB888);
      // `view` only borrows the pixels of `image`, which ends with this block; copy() gives the
      // pixmap data of its own.
      label->setPixmap(QPixmap::fromImage(view.copy()));
    }
  }
  // With a null page the caller has to place the label in a layout, which then provides its
  // parent.
  if (page) page->layout()->addWidget(label);
  return label;
}

// Message and result are independent. A capped integral has both, so its warning is shown before
// the value is written; a refused input has only a message and leaves the earlier result in place.
void TFrmHSFC::Apply(const PageOutcome& outcome, QLineEdit* result) {
  if (!outcome.message.empty()) Ui().ShowMessage(outcome.message);
  if (outcome.result) result->setText(Q(*outcome.result));
}

void TFrmHSFC::Apply(const PageOutcome& outcome, QPlainTextEdit* result) {
  if (!outcome.message.empty()) Ui().ShowMessage(outcome.message);
  if (outcome.result) result->setPlainText(Q(*outcome.result));
}

void TFrmHSFC::Button1Click() {
  // The page function is called inside RunCommand because it may throw: a text such as "abc"
  // raises the conversion error in StrToFloat, Apply is not reached and Edit2 keeps its text.
  RunCommand([this] { Apply(GammaPage(S(Edit1->text())), Edit2); });
}
void TFrmHSFC::Button2Click() {
  RunCommand([this] { Apply(ErrorFunctionPage(S(Edit3->text())), Edit4); });
}
void TFrmHSFC::Button3Click() {
  RunCommand([this] { Apply(BetaPage(S(Edit5->text()), S(Edit6->text())), Edit7); });
}
void TFrmHSFC::Button4Click() {
  RunCommand([this] { Apply(DigammaPage(S(Edit8->text())), Edit9); });
}
void TFrmHSFC::Button5Click() {
  RunCommand([this] { Apply(NormalIntegralPage(S(Edit10->text())), Edit11); });
}
void TFrmHSFC::Button8Click() {
  // An empty Edit18 counts as 0 in FactorialPage, where the other pages ask for input.
  RunCommand([this] { Apply(FactorialPage(S(Edit18->text())), Edit19); });
}
void TFrmHSFC::Button9Click() {
  RunCommand([this] { Apply(FactorisationPage(S(Memo7->toPlainText())), Memo8); });
}
void TFrmHSFC::Button10Click() {
  RunCommand([this] {
    // The lower limit, Edit22, goes first; swapping the two would reverse the sign of the
    // integral.
    Apply(IntegralPage(Parser1, S(Memo3->toPlainText()), S(Edit22->text()), S(Edit21->text())), Edit23);
  });
}
void TFrmHSFC::Button11Click() {
  RunCommand([this] { Apply(RadixPage(S(Edit24->text()), S(Edit25->text()), S(Edit26->text())), Edit27); });
}
void TFrmHSFC::Button12Click() {
  // Parser1 may still hold the integrand from the integral page; CalculatorPage sets its own
  // expression before it asks for the value.
  RunCommand([this] { Apply(CalculatorPage(Parser1, S(Memo4->toPlainText())), Memo5); });
}
// Runs at each edit and needs no RunCommand, as the text is only measured, not converted: "-12"
// gives "3位". FactorisationPage applies its limit of 19 to the same length, so the label shows how
// close the input is.
void TFrmHSFC::Memo7Change() { Label39->setText(Q(DigitCountLabel(S(Memo7->toPlainText())))); }

WindowFactoryTable FunctionWindowFactories() {
  // Each call creates a new window; as its Qt parent, wb.Owner() deletes it along with itself.
  return {{"TFrmHSFC", [](Workbench& wb) -> QWidget* { return new TFrmHSFC(wb.Owner()); }}};
}

}  // namespace numora
