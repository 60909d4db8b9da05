// Decision commands of the computation window (menu 运筹分析): the decision
// table under uncertainty and the input-output (Leontief) model. Each works
// on the window's whole grid and reports in the result window. They are
// bound to their items (YCFX5, YCFX6) through the table below.
#pragma once

#include <string_view>

#include "computewin/task_bench.h"

namespace numora {

class TaskBench;

inline constexpr std::string_view kInputOutputShapeMessage = "投入产出表的列数必须等于行数加2！";
inline constexpr std::string_view kInputOutputSingularMessage =
    "矩阵(I-A)是奇异矩阵，无法求列昂节夫逆矩阵，请检查投入产出表！";

void YCFX5Click(TaskBench& tb);  // 对策分析
void YCFX6Click(TaskBench& tb);  // 投入产出分析

// The computation window's decision items and their commands.
TaskCommandTable DecisionCommands();

}  // namespace numora
