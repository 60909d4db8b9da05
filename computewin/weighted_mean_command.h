// 加权平均 of the computation window (menu 统计分析): for each variable of
// the grid, its weighted, weighted harmonic and arithmetic means under the
// weights in the first data column, reported in the result window.
// Bound to its item (TJFX4) through the table below.
#pragma once

#include "computewin/task_bench.h"

namespace numora {

class TaskBench;

void TJFX4Click(TaskBench& tb);

// The computation window's weighted-mean item and its command.
TaskCommandTable WeightedMeanCommands();

}  // namespace numora
