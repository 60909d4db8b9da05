// The launcher of the formula plot: "函数计算" > "函数作图" opens the chart
// window with its formula strip, the points of the last plot left as they were.
#pragma once

#include "core/command_registry.h"

namespace numora {

class Workbench;

void TSHS13Click(Workbench& wb);

// The formula plot's item and its command.
CommandTable FormulaPlotCommands();

}  // namespace numora
