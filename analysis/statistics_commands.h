// The descriptive-statistics commands of the menu "统计分析": statistics of
// the whole selection, per row, per column and both, standard scores, a
// grouped frequency table, column cross-product sums, modes by sorting,
// sampling with replacement and the merging of equal values.
//
// Each runs the selection prologue, its numerical step between the status
// panels, and fills the result-window report. They are bound to their menu
// items by name (TJFX1 ...) through the table below.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/command_registry.h"

namespace numora {

class Workbench;

// The largest sample "数据抽样" draws: the sample and its report are sized
// from the count typed in, so a larger count is cut down to this one.
inline constexpr std::int32_t kMaxSampleCount = 1000000;

inline constexpr std::string_view kGroupCountTooLargeMessage =
    "你输入组数已经超过了你选择的数据个数，将按数据个数来分组！";
inline constexpr std::string_view kEmptySampleCountMessage = "输入的数据不能为空      ";
inline constexpr std::string_view kNegativeSampleCountMessage = "抽样个数不能为负数！";
// Shown when the count typed in is above kMaxSampleCount.
inline constexpr std::string_view kSampleCountCappedMessage =
    "抽样个数超过了结果窗口能显示的个数，将只抽取1000000个！";

void TJFX1Click(Workbench& wb);   // 基本参数
void TJFX2Click(Workbench& wb);   // 数据标准化
void TJFX3Click(Workbench& wb);   // 分组统计
void TJFX5Click(Workbench& wb);   // 乘积和
void TJFX10Click(Workbench& wb);  // 众数(排序法）
void TJFX13Click(Workbench& wb);  // 行统计
void TJFX14Click(Workbench& wb);  // 列统计
void TJFX15Click(Workbench& wb);  // 行列统计
void TJFX16Click(Workbench& wb);  // 数据抽样
void TJFX21Click(Workbench& wb);  // 数据归一化

// The statistics menu's items and their commands.
CommandTable StatisticsCommands();

}  // namespace numora
