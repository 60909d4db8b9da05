// The linear-equation commands of the computation window (menu 线性方程):
// each solves the system typed into the window's whole grid, equation i in
// row i, the coefficients of X1 .. X(C-1) in columns 1 .. C - 1 and the
// constant in column C, and reports the solution in the result window.
// They are bound to their items (FZQJ1 .. FZQJ8) through the table below.
#pragma once

#include <string_view>

#include "computewin/task_bench.h"

namespace numora {

class TaskBench;

// Shape messages (the first ends in eight blanks).
inline constexpr std::string_view kUnknownsNotEquationsMessage =
    "未知数与方程个数不相等！本程序无法计算        ";
inline constexpr std::string_view kMoreEquationsMessage =
    "你所选的数据方程数比未知数多，本程序无法解答，请重新选择数据！";
// Failure messages.
inline constexpr std::string_view kTryIncompleteMessage = "找不到方程的解，请使用解残缺方程组方法试试！";
inline constexpr std::string_view kTryIllConditionedMessage = "找不到方程的解，请使用解病态方程组方法试试！";
inline constexpr std::string_view kEquationsNoSolutionMessage = "本问题无解！";
inline constexpr std::string_view kNoGeneralisedSolutionMessage = "无解";

void FZQJ1Click(TaskBench& tb);  // 高斯消元法
void FZQJ2Click(TaskBench& tb);  // 列主元高斯消元法
void FZQJ3Click(TaskBench& tb);  // 最小二乘解
void FZQJ4Click(TaskBench& tb);  // 方程的广义解
void FZQJ5Click(TaskBench& tb);  // 线性方程组
void FZQJ6Click(TaskBench& tb);  // 病态方程组
void FZQJ7Click(TaskBench& tb);  // 全主元高斯消元法
void FZQJ8Click(TaskBench& tb);  // 求大型稀疏方程组的解

// The computation window's linear-equation items and their commands.
TaskCommandTable LinearEquationCommands();

}  // namespace numora
