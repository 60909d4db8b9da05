// The regression commands of the computation window (menu 回归分析): a
// least-squares fit of the last data column on the columns before it, over
// the window's whole grid, reported as text in the report notepad.
// They are bound to their items (HGFX2, HGFX16) through the table below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/regression_messages.h"
#include "computewin/task_bench.h"
#include "core/numeric/arrays.h"

namespace numora {

class TaskBench;

// The terms of the quadratic model in k variables, in the order they are
// fitted: the squares "X1^2" .. "Xk^2", the cross products "XpXq" (p < q,
// p outer), then the linear terms "X1" .. "Xk".
std::vector<std::string> QuadraticTermNames(int k);

// The fitted equation "Y=b0 + b1*name1 - ..." from the result vector of
// RegressionCore (R[0] the intercept, R[1..names.size()] the coefficients),
// the numbers formatted with the window's decimals.
std::string FittedEquation(const TaskBench& tb, const arraydd& R, const std::vector<std::string>& names);

void HGFX2Click(TaskBench& tb);   // 多元线性回归
void HGFX16Click(TaskBench& tb);  // 二次回归

// The computation window's regression items and their commands.
TaskCommandTable RegressionTaskCommands();

}  // namespace numora
