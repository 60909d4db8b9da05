// Texts the plot window shows about its items, and the notes of the qn2d
// windows.
#pragma once

#include <string>

#include "extensions/plot2d/plot_state.h"

namespace numora::plot2d {

// A script function evaluated by a window's timer, refresh or dialog ran past
// the host's time limit and was interrupted; with a timer, it is stopped.
inline constexpr const char* kEvaluationInterrupted = "脚本函数运行超过了时间限制，已被中断！";
inline constexpr const char* kTimerInterrupted = "脚本函数运行超过了时间限制，已被中断，计时器已停止！";

// Per item: its name, "：", then its smallest and largest x and y, each
// number with 16 significant digits.
std::u16string ItemRangesText(const PlotState& state);

}  // namespace numora::plot2d
