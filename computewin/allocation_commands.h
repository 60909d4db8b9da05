// Allocation commands of the computation window (menu 运筹分析): investment
// among projects by dynamic programming and the three knapsacks. Each works
// on the window's whole grid and reports in the result window. They are
// bound to their items (YCFX2, YCFX3, YCFX9, YCFX10) through the table below.
#pragma once

#include <string_view>

#include "computewin/task_bench.h"

namespace numora {

class TaskBench;

inline constexpr std::string_view kAmountNotPositiveMessage = "输入数必须大于零！";
inline constexpr std::string_view kInvestmentTooLargeMessage = "投资总额太大，超出了本软件的计算能力！";
inline constexpr std::string_view kThreeKnapsackColumnsMessage =
    "列数必须为3，左为重量，中为件数，右为价值       ";
inline constexpr std::string_view kTwoKnapsackColumnsMessage = "列数必须为2，左为重量，右为价值       ";
inline constexpr std::string_view kWeightNotIntegerMessage = "呵呵！第一列必须为整数   ";
inline constexpr std::string_view kCountNotIntegerMessage = "呵呵！第二列必须为整数   ";
inline constexpr std::string_view kWeightBelowOneMessage = "呵呵！第一列的重量必须大于零   ";
inline constexpr std::string_view kCountNegativeMessage = "呵呵！第二列的件数不能为负数   ";
inline constexpr std::string_view kKnapsackTooLargeMessage = "总重量或货物重量太大，超出了本软件的计算能力！";

void YCFX2Click(TaskBench& tb);   // 最优投资
void YCFX3Click(TaskBench& tb);   // 货物装配
void YCFX9Click(TaskBench& tb);   // 背包问题(无重复)
void YCFX10Click(TaskBench& tb);  // 背包问题(重复)

// The computation window's allocation items and their commands.
TaskCommandTable AllocationCommands();

}  // namespace numora
