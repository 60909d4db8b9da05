// The launcher of the formula plot: "函数计算" > "函数作图" opens the chart
// window with its formula strip, the points of the last plot left as they were.
#pragma once

namespace numora {

class Workbench;

void TSHS13Click(Workbench& wb);

}  // namespace numora
