#include "core/formula_plot_command.h"

#include "core/chart_window.h"
#include "core/command_registry.h"

namespace numora {

void TSHS13Click(Workbench& wb) { ShowFormulaChart(wb); }

namespace {

const CommandBinding kBindTshs13("TSHS13", TSHS13Click);

}  // namespace

}  // namespace numora
