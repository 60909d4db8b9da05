#include "analysis/function_commands.h"

#include <QLineEdit>
#include <QTabWidget>

#include "analysis/function_window.h"
#include "core/command_registry.h"
#include "core/startup.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

QString CellText(Workbench& wb, int col, int row) {
  return QString::fromStdString(wb.Document().Cell(col, row));
}

// Sets the page, lets `fill` put cells into it, and shows the window.
template <class Fill>
void Launch(Workbench& wb, int page, Fill fill) {
  auto* window = qobject_cast<TFrmHSFC*>(wb.Window("FrmHSFC"));
  if (!window) return;
  window->PageControl1->setCurrentIndex(page);
  fill(*window);
  Ui().ShowModal(window);
}

void Launch(Workbench& wb, int page) {
  Launch(wb, page, [](TFrmHSFC&) {});
}

// The current cell into one field.
void LaunchWithCurrentCell(Workbench& wb, int page, QLineEdit* TFrmHSFC::*field) {
  Launch(wb, page, [&](TFrmHSFC& w) {
    const GridCell c = wb.Readings().CurrentCell();
    (w.*field)->setText(CellText(wb, c.col, c.row));
  });
}

}  // namespace

void TSHS1Click(Workbench& wb) { LaunchWithCurrentCell(wb, TFrmHSFC::kGammaPage, &TFrmHSFC::Edit1); }
void TSHS2Click(Workbench& wb) { LaunchWithCurrentCell(wb, TFrmHSFC::kErrorFunctionPage, &TFrmHSFC::Edit3); }
void TSHS3Click(Workbench& wb) {
  Launch(wb, TFrmHSFC::kBetaPage, [&](TFrmHSFC& w) {
    wb.SelectBlock();  // whatever the block's size, its first column's first two cells
    w.Edit5->setText(CellText(wb, wb.SelCol1, wb.SelRow1));
    w.Edit6->setText(CellText(wb, wb.SelCol1, wb.SelRow1 + 1));
  });
}
void TSHS4Click(Workbench& wb) { LaunchWithCurrentCell(wb, TFrmHSFC::kDigammaPage, &TFrmHSFC::Edit8); }
void TSHS5Click(Workbench& wb) {
  LaunchWithCurrentCell(wb, TFrmHSFC::kNormalIntegralPage, &TFrmHSFC::Edit10);
}
void TSHS6Click(Workbench& wb) { Launch(wb, TFrmHSFC::kEquationSystemPage); }
void TSHS7Click(Workbench& wb) { Launch(wb, TFrmHSFC::kIntegralPage); }
void TSHS8Click(Workbench& wb) { Launch(wb, TFrmHSFC::kFactorialPage); }
void TSHS9Click(Workbench& wb) { Launch(wb, TFrmHSFC::kCalculatorPage); }
void TSHS10Click(Workbench& wb) { Launch(wb, TFrmHSFC::kRadixPage); }
void TSHS11Click(Workbench& wb) { Launch(wb, TFrmHSFC::kSingleEquationPage); }
void TSHS12Click(Workbench& wb) { Launch(wb, TFrmHSFC::kFactorisationPage); }

CommandTable FunctionCommands() {
  return {
      {"TSHS1", TSHS1Click}, {"TSHS2", TSHS2Click},   {"TSHS3", TSHS3Click},   {"TSHS4", TSHS4Click},
      {"TSHS5", TSHS5Click}, {"TSHS6", TSHS6Click},   {"TSHS7", TSHS7Click},   {"TSHS8", TSHS8Click},
      {"TSHS9", TSHS9Click}, {"TSHS10", TSHS10Click}, {"TSHS11", TSHS11Click}, {"TSHS12", TSHS12Click},
  };
}

WindowFactoryTable FunctionWindowFactories() {
  return {{"TFrmHSFC", [](Workbench& wb) -> QWidget* { return new TFrmHSFC(wb.Owner()); }}};
}

}  // namespace numora
