// The function window offscreen: launchers, page buttons, messages, pictures.
#include "analysis/function_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>
#include <string>

#include "analysis/function_commands.h"
#include "analysis/function_pages.h"
#include "analysis/numeric/radix_conversion.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/qt_text.h"
#include "platform/scripted_ui.h"
#include "tests/analysis/integral_reference.h"

namespace numora {
namespace {

class FunctionWindowTest : public ::testing::Test {
 protected:
  FunctionWindowTest() : installed_(ui_), wb_(doc_, readings_) {
    BindCommands(FunctionCommands());
    wb_.RegisterWindow("FrmHSFC", &window_);
  }

  ScriptedUi ui_;
  ScopedUi installed_;
  GridDocument doc_;
  FixedGridReadings readings_;
  Workbench wb_;
  TFrmHSFC window_;
};

// The integral page over wide spans and narrow peaks: with a step of about 1
// (as many intervals as the span has units) exp(-x) over [0, 20000] gave
// 1.00134155810795 and exp(-x^2) over +/-5e4 1.60292. The step now follows
// the accuracy reached. References from mpmath.
TEST_F(FunctionWindowTest, IntegralsAreRightWhateverTheSpan) {
  for (const integral_reference::Integral& c : integral_reference::kIntegrals) {
    SCOPED_TRACE(std::string(c.formula) + " from " + c.lower + " to " + c.upper);
    window_.Memo3->setPlainText(c.formula);
    window_.Edit22->setText(c.lower);
    window_.Edit21->setText(c.upper);
    window_.Edit23->setText("");
    if (std::fabs(StrToFloat(c.upper) - StrToFloat(c.lower)) > 1000000)
      ui_.ExpectMessage("呵呵！积分上下限之差已超过1000000，计算结果可能不准确        ", "Numora");
    window_.Button10->click();
    ASSERT_TRUE(ui_.Verify());
    EXPECT_NEAR(static_cast<double>(StrToFloat(S(window_.Edit23->text()))), c.value, 1e-9 * c.magnitude);
  }
}

// An integrand the rule cannot settle on: the page says so and shows no value.
TEST_F(FunctionWindowTest, AnIntegralThatDoesNotSettleIsRefused) {
  window_.Memo3->setPlainText("sin(1/x)");
  window_.Edit22->setText("1e-9");
  window_.Edit21->setText("1");
  window_.Edit23->setText("old");
  ui_.ExpectMessage(std::string(kIntegralNotSettledMessage), "Numora");
  window_.Button10->click();
  EXPECT_TRUE(ui_.Verify());
  EXPECT_EQ(window_.Edit23->text(), "old");
}

TEST_F(FunctionWindowTest, LaunchersOpenTheirPageWithGridCells) {
  doc_.SetCell(2, 3, "0.5");
  doc_.SetCell(4, 1, "2");
  doc_.SetCell(4, 2, "3");
  readings_.current = {2, 3};
  readings_.rect = {4, 1, 7, 6};  // a 3 x 5 block at column 4, row 1

  const struct {
    void (*launcher)(Workbench&);
    int page;
    QLineEdit* TFrmHSFC::*field;
    const char* text;
  } cases[] = {
      {TSHS1Click, 0, &TFrmHSFC::Edit1, "0.5"}, {TSHS2Click, 1, &TFrmHSFC::Edit3, "0.5"},
      {TSHS3Click, 2, &TFrmHSFC::Edit5, "2"},   {TSHS3Click, 2, &TFrmHSFC::Edit6, "3"},
      {TSHS4Click, 3, &TFrmHSFC::Edit8, "0.5"}, {TSHS5Click, 4, &TFrmHSFC::Edit10, "0.5"},
      {TSHS7Click, 5, nullptr, nullptr},        {TSHS8Click, 6, nullptr, nullptr},
      {TSHS10Click, 7, nullptr, nullptr},       {TSHS9Click, 8, nullptr, nullptr},
      {TSHS6Click, 9, nullptr, nullptr},        {TSHS11Click, 10, nullptr, nullptr},
      {TSHS12Click, 11, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    int page = -1;
    QString text;
    ui_.ExpectModal("FrmHSFC", [&](QWidget*) {
      page = window_.PageControl1->currentIndex();
      if (c.field) text = (window_.*c.field)->text();
      return 0;
    });
    c.launcher(wb_);
    EXPECT_EQ(page, c.page);
    if (c.field) {
      EXPECT_EQ(text, Q(c.text)) << c.page;
    }
  }
  EXPECT_TRUE(ui_.Verify());
  // The menu items reach the same launchers.
  ui_.ExpectModal("FrmHSFC");
  EXPECT_TRUE(wb_.Run("TSHS12"));
  EXPECT_EQ(window_.PageControl1->currentIndex(), 11);
}

TEST_F(FunctionWindowTest, PagesAndDefaults) {
  ASSERT_EQ(window_.PageControl1->count(), TFrmHSFC::kPageCount);
  const char* captions[] = {"伽玛函数", "误差函数", "贝塔函数",   "谱西函数",     "正态概率积分", "定积分",
                            "阶乘计算", "进位制",   "算式计算器", "非线性方程组", "单变量求解",   "分解因数"};
  for (int k = 0; k < TFrmHSFC::kPageCount; ++k) EXPECT_EQ(window_.PageControl1->tabText(k), Q(captions[k]));
  EXPECT_EQ(window_.windowTitle(), Q("函数窗口"));
  EXPECT_EQ(window_.Edit1->text(), "1");
  EXPECT_EQ(window_.Edit5->text(), "1");
  EXPECT_EQ(window_.Edit6->text(), "1");
  EXPECT_EQ(window_.Button1->text(), Q("计算伽玛函数值"));
  EXPECT_EQ(window_.Button9->text(), Q("分解质因数"));
  EXPECT_FALSE(window_.MemoHelp->toPlainText().isEmpty());
  // Pages 0 to 5 show their formula, decoded from our JPEG pictures.
  for (int k = 0; k < 6; ++k) {
    ASSERT_NE(window_.FormulaPicture(k), nullptr) << k;
    const QPixmap p = window_.FormulaPicture(k)->pixmap();
    EXPECT_FALSE(p.isNull()) << k;
    EXPECT_GT(p.width(), 50) << k;
  }
}

TEST_F(FunctionWindowTest, ButtonsWriteResultsOrShowMessages) {
  window_.Edit1->setText("5");
  window_.Button1->click();
  EXPECT_EQ(window_.Edit2->text(), "24");

  // An empty field: the message, and the result keeps its text.
  window_.Edit1->setText("");
  ui_.ExpectMessage("你尚未输入数据！", "Numora");
  window_.Button1->click();
  EXPECT_EQ(window_.Edit2->text(), "24");

  // Not a number: the conversion error's box.
  window_.Edit10->setText("x1");
  ui_.ExpectError(InvalidFloatMessage("x1"));
  window_.Button5->click();
  // The deep lower tail of the normal law keeps its digits.
  window_.Edit10->setText("-38");
  window_.Button5->click();
  EXPECT_EQ(window_.Edit11->text(), "2.88542836006878E-316");

  window_.Edit5->setText("1000");
  window_.Edit6->setText("800");
  ui_.ExpectMessage("你输入的数据太大，无法计算！", "Numora");
  window_.Button3->click();
  EXPECT_EQ(window_.Edit7->text(), "");

  window_.Edit18->setText("5");
  window_.Button8->click();
  EXPECT_EQ(window_.Edit19->text(), "120");

  window_.Memo3->setPlainText("x");
  window_.Edit22->setText("0");
  window_.Edit21->setText("1");
  window_.Button10->click();
  EXPECT_EQ(window_.Edit23->text(), "0.5");

  window_.Edit24->setText("2");
  window_.Edit25->setText("10");
  window_.Edit26->setText("101");
  window_.Button11->click();
  EXPECT_EQ(window_.Edit27->text(), "5");
  // Beyond 64 bits every digit is exact, and the result field holds all of them.
  window_.Edit24->setText("10");
  window_.Edit25->setText("2");
  window_.Edit26->setText("18446744073709551617");
  window_.Button11->click();
  EXPECT_EQ(window_.Edit27->text(), "1" + QString(63, '0') + "1");
  window_.Edit26->setText(QString(32767, '9'));
  window_.Button11->click();
  EXPECT_EQ(window_.Edit27->text().size(), 108850);  // 10^32767 - 1 in binary
  EXPECT_EQ(window_.Edit27->text(), QString::fromStdString(ConvertRadix(10, 2, std::string(32767, '9'))));
  window_.Edit26->setText("--5");
  ui_.ExpectError(InvalidFloatMessage("--5"));
  window_.Button11->click();

  window_.Memo4->setPlainText("SIN(PI/2)+2^10");
  window_.Button12->click();
  EXPECT_EQ(window_.Memo5->toPlainText(), "1025");
  window_.Memo4->setPlainText("1/0");
  ui_.ExpectError("Floating point division by zero");
  window_.Button12->click();
  window_.Memo4->setPlainText("2^3^2");
  ui_.ExpectError("错误的表达式:\r2^3\r2");
  window_.Button12->click();

  window_.Memo7->setPlainText("-12");
  EXPECT_EQ(window_.Label39->text(), Q("3位"));
  window_.Button9->click();
  EXPECT_EQ(window_.Memo8->toPlainText(), Q("-1×2×2×3"));
  EXPECT_TRUE(ui_.Verify());
}

}  // namespace
}  // namespace numora
