// The linear-programming commands of the computation window (menu 运筹分析):
// 线性规划, 竞争策略 and 运输规划. Each builds a linear programme from the
// window's whole grid under its task's template, solves it with LP.dll when
// that lies in the program folder (竞争策略 always with the program's own
// simplex method) and reports in the result window. They are bound to their
// items (YCFX1, YCFX4, YCFX8) through the table below.
#pragma once

#include <string_view>

#include "computewin/task_bench.h"

namespace numora {

class TaskBench;

// Size limits of 线性规划 without LP.dll.
inline constexpr int kSimplexMaxConstraints = 100;
inline constexpr int kSimplexMaxVariables = 300;
inline constexpr std::string_view kTooManyConstraintsMessage = "约束条件不得超过100个！";
inline constexpr std::string_view kTooManyVariablesMessage = "变量不得超过300个！";

// Size limits of 运输规划: rows and columns of the grid.
inline constexpr int kTransportMaxWithLibrary = 70;
inline constexpr int kTransportMaxWithoutLibrary = 40;
inline constexpr std::string_view kTransportRowsWithLibraryMessage = "不得超过70行！";
inline constexpr std::string_view kTransportColsWithLibraryMessage = "不得超过70列！";
inline constexpr std::string_view kTransportRowsMessage = "不得超过40行！";
inline constexpr std::string_view kTransportColsMessage = "不得超过40列！";

// Size limit of 竞争策略: strategies of either player.
inline constexpr int kGameMaxStrategies = 200;
inline constexpr std::string_view kTooManyStrategiesMessage = "任务不得超过200个！";

void YCFX1Click(TaskBench& tb);  // 线性规划
void YCFX4Click(TaskBench& tb);  // 竞争策略
void YCFX8Click(TaskBench& tb);  // 运输规划

// The computation window's linear-programming items and their commands.
TaskCommandTable LpCommands();

}  // namespace numora
