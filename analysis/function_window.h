// The function window "函数窗口": special functions, the definite integral,
// factorial, radix conversion, the formula calculator, the equation solvers
// and factorisation, one page each, over the page logic of
// analysis/function_pages.h and equation_pages.h. The main window's
// launchers (function_commands.h) open it on one page.
#pragma once

#include <QDialog>
#include <cstdint>

#include "analysis/function_pages.h"
#include "core/numeric/expression_parser.h"
#include "core/startup.h"
#include "platform/ui_service.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace numora {

// Page indices of PageControl1: FunctionWindowPages. Launchers ask it with a
// FunctionLaunch through the UI service.
class TFrmHSFC : public QDialog, public FunctionWindowPages, public StateDialog<FunctionLaunch> {
  Q_OBJECT

 public:
  explicit TFrmHSFC(QWidget* parent = nullptr);

  FunctionLaunch& DialogState() override { return launch_; }
  // The launch's page shown and its texts in their fields.
  void Refresh() override;

  TParser Parser1;
  QTabWidget* PageControl1 = nullptr;

  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;                       // gamma
  QLineEdit *Edit3 = nullptr, *Edit4 = nullptr;                       // error function
  QLineEdit *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr;     // beta
  QLineEdit *Edit8 = nullptr, *Edit9 = nullptr;                       // psi
  QLineEdit *Edit10 = nullptr, *Edit11 = nullptr;                     // normal integral
  QPlainTextEdit* Memo3 = nullptr;                                    // integrand
  QLineEdit *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr;  // upper, lower limit, integral
  QLineEdit *Edit18 = nullptr, *Edit19 = nullptr;                     // factorial
  QLineEdit *Edit24 = nullptr, *Edit25 = nullptr, *Edit26 = nullptr, *Edit27 = nullptr;  // radix
  QPlainTextEdit *Memo4 = nullptr, *Memo5 = nullptr, *MemoHelp = nullptr;                // calculator
  QPlainTextEdit *Memo7 = nullptr, *Memo8 = nullptr;                                     // factorisation
  QLabel* Label39 = nullptr;
  // Page 9, a system of equations: count, tolerance, budget; the equations
  // (column 1), start values (column 1) and solution (column 2), each grid
  // with a fixed header row and label column.
  QLineEdit *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr;
  QTableWidget *StringGrid1 = nullptr, *StringGrid2 = nullptr;
  // Page 10, one equation: start value, budget, tolerance; f(x) and the roots found.
  QLineEdit *Edit15 = nullptr, *Edit16 = nullptr, *Edit17 = nullptr;
  QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr;

  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
              *Button5 = nullptr, *Button8 = nullptr, *Button9 = nullptr, *Button10 = nullptr,
              *Button11 = nullptr, *Button12 = nullptr, *Button6 = nullptr, *Button7 = nullptr;

  void Button1Click();   // gamma
  void Button2Click();   // error function
  void Button3Click();   // beta
  void Button4Click();   // psi
  void Button5Click();   // normal integral
  void Button8Click();   // factorial
  void Button9Click();   // factorisation
  void Button10Click();  // definite integral
  void Button11Click();  // radix
  void Button12Click();  // calculator
  void Memo7Change();
  // The equation pages (function_window_equations.cpp).
  void Edit12Change();  // the equation count changed: the grids follow
  void FormShow();      // each showing: the grids from the count (4 when empty)
  void FormResize();    // the grids' column widths
  void Button6Click();  // solve the system
  void Button7Click();  // list the roots of f(x) = 0

  // The pictures of the formulas on pages 0 to 5 (null when one is missing).
  QLabel* FormulaPicture(int page) const { return pictures_[page]; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* AddPage(const char* caption);
  void BuildEquationPages();
  void SetUpEquationGrids(std::int32_t count, bool shown);
  QLabel* AddPicture(QWidget* page, const char* resource);
  // Shows the outcome's message, then writes its result.
  void Apply(const PageOutcome& outcome, QLineEdit* result);
  void Apply(const PageOutcome& outcome, QPlainTextEdit* result);

  QLabel* pictures_[6] = {};
  FunctionLaunch launch_;
};

// The function window's factory.
WindowFactoryTable FunctionWindowFactories();

}  // namespace numora
