// 马尔可夫预测 of the computation window (menu 预测分析): the initial state
// in the first data column and the transition matrix in the columns after
// it; reports the matrix after the number of transitions asked for, the
// state it leads to and the chain's steady state in the result window.
// Bound to its item (YUZE5) through the table below.
#pragma once

#include <string_view>

#include "computewin/task_bench.h"

namespace numora {

class TaskBench;

// The transition matrix must be square beside the state column (20 blanks).
inline constexpr std::string_view kMarkovShapeMessage = "列数必须比行数多1                    ";
// The question for the number of transitions (17 blanks).
inline constexpr std::string_view kMarkovStepsCaption = "Input Box";
inline constexpr std::string_view kMarkovStepsPrompt = "输入决定矩阵转移次数                 ";

void YUZE5Click(TaskBench& tb);

// The computation window's Markov forecast item and its command.
TaskCommandTable MarkovForecastCommands();

}  // namespace numora
