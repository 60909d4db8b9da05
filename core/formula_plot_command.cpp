/*
 * Links the menu item TSHS13 to ShowFormulaChart through a table of one command.
 */
#include "core/formula_plot_command.h"

#include "core/chart_window.h"
#include "core/command_registry.h"

namespace numora {

void TSHS13Click(Workbench& wb) { ShowFormulaChart(wb); }

CommandTable FormulaPlotCommands() {
  return {
      {"TSHS13", TSHS13Click},
  };
}

}  // namespace numora
