// The statistics-menu commands that select values by conditions or by
// equality: conditional sum and product, conditional filter and group
// statistics, duplicate values, the data chart, and the greatest common
// divisor and least common multiple of integers.
#pragma once

#include <string_view>

#include "core/command_registry.h"

namespace numora {

class Workbench;

inline constexpr std::string_view kNoSumColumnMessage = "你还没选择要计算的列，请重新选择！";
inline constexpr std::string_view kTooFewProductColumnsMessage =
    "要计算的列不能少过2列，请重新选择后再计算！";
inline constexpr std::string_view kNotIntegerMessage = "你输入的不是整数";
inline constexpr std::string_view kOverflowMessage = "呵呵！你输入的数据太大了，造成溢出错误";

void TJFX6Click(Workbench& wb);   // 条件求和
void TJFX7Click(Workbench& wb);   // 条件求积
void TJFX11Click(Workbench& wb);  // 条件筛选
void TJFX20Click(Workbench& wb);  // 条件统计
void TJFX12Click(Workbench& wb);  // 重复的数据
void TJFX17Click(Workbench& wb);  // 数据作图
void TJFX22Click(Workbench& wb);  // 最大公约数
void TJFX23Click(Workbench& wb);  // 最小公倍数

// The items of the conditional statistics and their commands.
CommandTable ConditionCommands();

}  // namespace numora
