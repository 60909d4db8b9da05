// The function window's equation pages offscreen: the system page's grids
// following the count, the solve buttons, their messages and lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/function_window.h"
#include "analysis/equation_pages.h"
#include "core/numeric/expression_parser.h"
#include "platform/number_text.h"
#include "platform/qt_text.h"
#include "platform/scripted_ui.h"

namespace numora {
namespace {

class EquationPagesWindowTest : public ::testing::Test {
 protected:
  EquationPagesWindowTest() : installed_(ui_) {}

  static QString Cell(const QTableWidget* grid, int col, int row) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
  }
  static void SetCell(QTableWidget* grid, int col, int row, const char* text) {
    auto* item = grid->item(row, col);
    if (!item) grid->setItem(row, col, item = new QTableWidgetItem);
    item->setText(QString::fromUtf8(text));
  }
  void Message(std::string_view text) { ui_.ExpectMessage(std::string(text), std::string(kAppTitle)); }
  // The grids hold count + 1 rows with their labels.
  void ExpectGrids(int count, std::string_view equation_header) {
    ASSERT_EQ(w_.StringGrid1->rowCount(), count + 1);
    ASSERT_EQ(w_.StringGrid2->rowCount(), count + 1);
    EXPECT_EQ(w_.StringGrid1->columnCount(), 2);
    EXPECT_EQ(w_.StringGrid2->columnCount(), 3);
    EXPECT_EQ(Cell(w_.StringGrid1, 1, 0), Q(equation_header));
    EXPECT_EQ(Cell(w_.StringGrid2, 1, 0), Q("方程组初值"));
    EXPECT_EQ(Cell(w_.StringGrid2, 2, 0), Q("方程组的解"));
    for (int i = 1; i <= count; ++i) {
      EXPECT_EQ(Cell(w_.StringGrid1, 0, i), Q("方程表达式") + QString::number(i));
      EXPECT_EQ(Cell(w_.StringGrid2, 0, i), "X" + QString::number(i) + Q("初值"));
    }
    // The labels are fixed cells, not for typing.
    EXPECT_FALSE(w_.StringGrid1->item(1, 0)->flags() & Qt::ItemIsEditable);
  }

  ScriptedUi ui_;
  ScopedUi installed_;
  TFrmHSFC w_;
};

TEST_F(EquationPagesWindowTest, DefaultsOfTheTwoPages) {
  EXPECT_EQ(w_.Edit12->text(), "1");
  EXPECT_EQ(w_.Edit13->text(), "1e-5");
  EXPECT_EQ(w_.Edit14->text(), "1000");
  EXPECT_EQ(w_.Edit15->text(), "");
  EXPECT_EQ(w_.Edit16->text(), "100");
  EXPECT_EQ(w_.Edit17->text(), "1e-5");
  EXPECT_EQ(w_.Button7->text(), Q("计算"));
  EXPECT_EQ(w_.PageControl1->indexOf(w_.StringGrid1->parentWidget()), TFrmHSFC::kEquationSystemPage);
  EXPECT_EQ(w_.PageControl1->indexOf(w_.Memo1->parentWidget()), TFrmHSFC::kSingleEquationPage);
}

TEST_F(EquationPagesWindowTest, GridsFollowTheCountWhenShownAndWhenChanged) {
  w_.FormShow();
  ExpectGrids(1, kEquationHeaderShown);

  // Typing a count rebuilds the grids at once; typed cells stay.
  SetCell(w_.StringGrid1, 1, 1, "x1-1");
  w_.Edit12->setText("3");
  ExpectGrids(3, kEquationHeaderChanged);
  EXPECT_EQ(Cell(w_.StringGrid1, 1, 1), "x1-1");

  // A text that is no integer changes nothing (an empty field neither).
  Message(kNotAnIntegerMessage);
  w_.Edit12->setText("3a");
  Message(kNotAnIntegerMessage);
  w_.Edit12->setText("");
  EXPECT_TRUE(ui_.Verify());
  ExpectGrids(3, kEquationHeaderChanged);

  // Showing the window: an empty count is 4, a count below 1 is 1.
  w_.FormShow();
  ExpectGrids(4, kEquationHeaderShown);
  w_.Edit12->blockSignals(true);
  w_.Edit12->setText("-5");
  w_.Edit12->blockSignals(false);
  w_.show();  // each showing runs FormShow
  ExpectGrids(1, kEquationHeaderShown);
  EXPECT_EQ(Cell(w_.StringGrid1, 1, 1), "x1-1");
  w_.hide();
  EXPECT_TRUE(ui_.Verify());
}

TEST_F(EquationPagesWindowTest, ColumnWidthsFollowTheGridWidths) {
  w_.PageControl1->setCurrentIndex(TFrmHSFC::kEquationSystemPage);
  w_.show();
  for (const QSize size : {QSize(700, 500), QSize(900, 600), QSize(200, 300)}) {
    w_.resize(size);
    QApplication::processEvents();
    const int w1 = w_.StringGrid1->width(), w2 = w_.StringGrid2->width();
    EXPECT_EQ(w_.StringGrid1->columnWidth(0), 120);
    EXPECT_EQ(w_.StringGrid1->columnWidth(1), std::max(w1 - 130, 1)) << w1;
    EXPECT_EQ(w_.StringGrid2->columnWidth(0), 120);
    EXPECT_EQ(w_.StringGrid2->columnWidth(1), std::max((w2 - 130) / 2, 1)) << w2;
    EXPECT_EQ(w_.StringGrid2->columnWidth(2), std::max((w2 - 130) / 2, 1)) << w2;
  }
  w_.hide();
}

TEST_F(EquationPagesWindowTest, SystemButtonWritesTheSolutionOrKeepsTheOldOne) {
  w_.FormShow();
  SetCell(w_.StringGrid1, 1, 1, "x1*x1-2");
  SetCell(w_.StringGrid2, 1, 1, "1");
  Message(kSystemSolvedMessage);
  w_.Button6->click();
  EXPECT_NEAR(StrToFloat(Cell(w_.StringGrid2, 2, 1).toStdString()), 1.41421356, 1e-5);
  EXPECT_EQ(Cell(w_.StringGrid2, 1, 1), "1");

  // A random start is used and written nowhere.
  SetCell(w_.StringGrid2, 1, 1, "");
  Message(kSystemSolvedMessage);
  w_.Button6->click();
  EXPECT_EQ(Cell(w_.StringGrid2, 1, 1), "");
  EXPECT_NEAR(std::fabs(StrToFloat(Cell(w_.StringGrid2, 2, 1).toStdString())), 1.41421356, 1e-5);

  // Both methods fail: the Newton method's reason; column 2 keeps its text.
  w_.Edit12->setText("2");
  SetCell(w_.StringGrid1, 1, 1, "x1+x2-1");
  SetCell(w_.StringGrid1, 1, 2, "x1+x2-3");
  SetCell(w_.StringGrid2, 1, 1, "0");
  SetCell(w_.StringGrid2, 1, 2, "0");
  SetCell(w_.StringGrid2, 2, 1, "old");
  Message(kSystemSingularMessage);
  w_.Button6->click();
  EXPECT_EQ(Cell(w_.StringGrid2, 2, 1), "old");

  // A missing equation: its message before anything is computed.
  SetCell(w_.StringGrid1, 1, 2, " ");
  Message(kEquationMissingMessage);
  w_.Button6->click();
  EXPECT_EQ(Cell(w_.StringGrid2, 2, 1), "old");

  // A formula error ends the action with the evaluator's message.
  SetCell(w_.StringGrid1, 1, 2, "x1+*x2");
  std::string error;
  try {
    TParser().SetExpression("x1+*x2");
  } catch (const std::exception& e) {
    error = e.what();
  }
  ASSERT_FALSE(error.empty());
  ui_.ExpectError(error);
  w_.Button6->click();
  EXPECT_TRUE(ui_.Verify());
}

// Steepest descent took over from a Newton method that stopped on a
// degenerate step and claimed success where its sum of squares, not each
// value, was below the tolerance: x1 - 3 from 4 gave 3.001953125, x1 - 1e-300
// 6.1E-5. The success message now comes with every value within the tolerance.
TEST_F(EquationPagesWindowTest, SystemSuccessOnlyWithinTheTolerance) {
  w_.FormShow();
  const struct {
    const char* equation;
    const char* start;
    const char* tolerance;
    double root;
  } cases[] = {
      {"x1-3", "4", "1e-5", 3},
      {"x1-1e-300", "1", "1e-8", 1e-300},
      {"x1-1e-300", "1", "1e-12", 1e-300},
      {"2*x1+5", "-1.5", "1e-10", -2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.equation + std::string(" from ") + c.start + " at " + c.tolerance);
    w_.Edit13->setText(c.tolerance);
    SetCell(w_.StringGrid1, 1, 1, c.equation);
    SetCell(w_.StringGrid2, 1, 1, c.start);
    Message(kSystemSolvedMessage);
    w_.Button6->click();
    ASSERT_TRUE(ui_.Verify());
    const long double x = StrToFloat(Cell(w_.StringGrid2, 2, 1).toStdString());
    TParser parser;
    parser.SetVariable("x1", static_cast<double>(x));
    parser.SetExpression(c.equation);
    EXPECT_LT(std::fabs(parser.Value()), StrToFloat(c.tolerance)) << static_cast<double>(x);
  }

  // A budget too small for the tolerance: the failure text of the Newton
  // method (whose difference Jacobian is 0 at 1e30), and column 2 keeps
  // what it held.
  w_.Edit13->setText("1e-12");
  w_.Edit14->setText("100");
  SetCell(w_.StringGrid1, 1, 1, "x1-1e-300");
  SetCell(w_.StringGrid2, 1, 1, "1e30");
  SetCell(w_.StringGrid2, 2, 1, "old");
  Message(kSystemSingularMessage);
  w_.Button6->click();
  EXPECT_EQ(Cell(w_.StringGrid2, 2, 1), "old");
  EXPECT_TRUE(ui_.Verify());
}

// Functions without a root list nothing; steep ones list their root instead
// of ending in an overflow; a small-scale function lists its one root.
TEST_F(EquationPagesWindowTest, SingleEquationListsOnlyRoots) {
  const struct {
    const char* f;
    const char* start;
    std::vector<double> roots;
  } cases[] = {
      {"exp(x)", "1", {}},
      {"exp(x)", "-20", {}},
      {"1/x", "1", {}},
      {"1e20*(x-1.1)", "1", {1.1}},
      {"exp(x)-1000", "1", {6.907755278982137}},
      {"1e-10*(x-3)", "1", {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f + std::string(" from ") + c.start);
    w_.Memo2->setPlainText("");
    w_.Edit15->setText(c.start);
    w_.Memo1->setPlainText(c.f);
    w_.Button7->click();
    ASSERT_TRUE(ui_.Verify());
    const QString text = w_.Memo2->toPlainText();
    const QStringList lines = text.isEmpty() ? QStringList() : text.split('\n');
    ASSERT_EQ(lines.size(), static_cast<int>(c.roots.size())) << text.toStdString();
    for (int k = 0; k < lines.size(); ++k) {
      const std::string head = "x(" + std::to_string(k + 1) + ")=  ";
      ASSERT_TRUE(lines[k].startsWith(Q(head))) << lines[k].toStdString();
      EXPECT_NEAR(StrToFloat(lines[k].mid(static_cast<int>(head.size())).toStdString()), c.roots[k],
                  1e-6 * std::fabs(c.roots[k]));
    }
  }
}

TEST_F(EquationPagesWindowTest, SingleEquationButtonAppendsItsRoots) {
  w_.Edit15->setText("1");
  w_.Memo1->setPlainText("x*x-4");
  w_.Button7->click();
  const QStringList first = w_.Memo2->toPlainText().split('\n');
  ASSERT_EQ(first.size(), 2);
  EXPECT_TRUE(first[0].startsWith("x(1)=  ")) << first[0].toStdString();
  EXPECT_NEAR(StrToFloat(first[0].mid(7).toStdString()), 2, 1e-5);
  EXPECT_NEAR(StrToFloat(first[1].mid(7).toStdString()), -2, 1e-5);

  // Pressed again: the second list below the first (the scan starts from
  // new random points).
  w_.Button7->click();
  const QStringList both = w_.Memo2->toPlainText().split('\n');
  ASSERT_EQ(both.size(), 4);
  EXPECT_EQ(both.mid(0, 2), first);
  EXPECT_EQ(both[2], first[0]);
  EXPECT_TRUE(both[3].startsWith("x(2)=  "));
  EXPECT_NEAR(StrToFloat(both[3].mid(7).toStdString()), -2, 1e-5);

  w_.Memo1->setPlainText("");
  Message(kEmptyEquationMessage);
  w_.Button7->click();
  // A negative tolerance: its message, and nothing listed.
  w_.Memo1->setPlainText("x*x-4");
  w_.Edit17->setText("-1");
  Message(kToleranceNotPositiveMessage);
  w_.Button7->click();
  w_.Edit17->setText("1e-5");
  w_.Edit16->setText("10.5");
  w_.Memo1->setPlainText("x-1");
  ui_.ExpectError(InvalidIntegerMessage("10.5"));
  w_.Button7->click();
  EXPECT_EQ(w_.Memo2->toPlainText().split('\n').size(), 4);
  EXPECT_TRUE(ui_.Verify());
}

}  // namespace
}  // namespace numora
