/*
 * Opens the function window on the page that belongs to a menu item. Each command goes through
 * Launch, which writes the page and the texts for its fields into the dialog's FunctionLaunch; the
 * window's Refresh then selects the tab and fills the fields. Commands that take grid input read
 * it in a fill function, the others pass none and leave the fields as they are. FunctionCommands
 * ties the item names to the commands.
 */
#include "analysis/function_commands.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/function_pages.h"
#include "core/command_registry.h"
#include "core/workbench.h"
#include "platform/grid_document.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// Asks the function window for `page`, with the fields `fill` gives.
void Launch(Workbench& wb, int page,
            const std::function<std::vector<std::pair<int, std::string>>()>& fill = {}) {
  // `page` and `fill` are captured by reference, so the callback has to run before Launch returns.
  Ui().AskDialog<FunctionLaunch>(wb.Window("FrmHSFC"), [&](FunctionLaunch& launch) {
    launch = FunctionLaunch{page, fill ? fill() : std::vector<std::pair<int, std::string>>{}};
  });
}

// The current cell into field `field` (1 for Edit1).
void LaunchWithCurrentCell(Workbench& wb, int page, int field) {
  // The field number must be one that Refresh knows (1, 3, 5, 6, 8 or 10); a text under another
  // number is dropped without a message.
  Launch(wb, page, [&] {
    const GridCell c = wb.Readings().CurrentCell();
    return std::vector<std::pair<int, std::string>>{{field, wb.Document().Cell(c.col, c.row)}};
  });
}

}  // namespace

void TSHS1Click(Workbench& wb) { LaunchWithCurrentCell(wb, FunctionWindowPages::kGammaPage, 1); }
void TSHS2Click(Workbench& wb) { LaunchWithCurrentCell(wb, FunctionWindowPages::kErrorFunctionPage, 3); }
void TSHS3Click(Workbench& wb) {
  Launch(wb, FunctionWindowPages::kBetaPage, [&] {
    wb.SelectBlock();  // whatever the block's size, its first column's first two cells
    // Read after SelectBlock. For a block starting at column 2, row 3, Edit5 gets row 3 and Edit6
    // row 4, even if the block is one row high.
    return std::vector<std::pair<int, std::string>>{{5, wb.Document().Cell(wb.SelCol1, wb.SelRow1)},
                                                    {6, wb.Document().Cell(wb.SelCol1, wb.SelRow1 + 1)}};
  });
}
void TSHS4Click(Workbench& wb) { LaunchWithCurrentCell(wb, FunctionWindowPages::kDigammaPage, 8); }
void TSHS5Click(Workbench& wb) { LaunchWithCurrentCell(wb, FunctionWindowPages::kNormalIntegralPage, 10); }
void TSHS6Click(Workbench& wb) { Launch(wb, FunctionWindowPages::kEquationSystemPage); }
void TSHS7Click(Workbench& wb) { Launch(wb, FunctionWindowPages::kIntegralPage); }
void TSHS8Click(Workbench& wb) { Launch(wb, FunctionWindowPages::kFactorialPage); }
void TSHS9Click(Workbench& wb) { Launch(wb, FunctionWindowPages::kCalculatorPage); }
void TSHS10Click(Workbench& wb) { Launch(wb, FunctionWindowPages::kRadixPage); }
void TSHS11Click(Workbench& wb) { Launch(wb, FunctionWindowPages::kSingleEquationPage); }
void TSHS12Click(Workbench& wb) { Launch(wb, FunctionWindowPages::kFactorisationPage); }

CommandTable FunctionCommands() {
  return {
      {"TSHS1", TSHS1Click}, {"TSHS2", TSHS2Click},   {"TSHS3", TSHS3Click},   {"TSHS4", TSHS4Click},
      {"TSHS5", TSHS5Click}, {"TSHS6", TSHS6Click},   {"TSHS7", TSHS7Click},   {"TSHS8", TSHS8Click},
      {"TSHS9", TSHS9Click}, {"TSHS10", TSHS10Click}, {"TSHS11", TSHS11Click}, {"TSHS12", TSHS12Click},
  };
}

}  // namespace numora
