// The commands of the forecast menu "预测分析": exponential smoothing, moving
// average, multiple regression with fitted values, the least-squares
// polynomial with fitted values, and the power, exponential and logarithmic
// trends fitted by regression on logarithms.
//
// Each runs the selection prologue, asks for its columns and parameters, runs
// its routine between the status panels and shows its report in the result
// window or the report notepad. The grid is not changed. They are bound to
// their menu items (YUZE1 ...) through the table below.
#pragma once

#include <string_view>

#include "core/command_registry.h"

namespace numora {

class Workbench;

inline constexpr std::string_view kAlphaCaption = "平滑系数 α值输入框   ";
inline constexpr std::string_view kAlphaPrompt = "0<α<1           ";
inline constexpr std::string_view kAlphaEmptyMessage = "α值不能为空";
inline constexpr std::string_view kSmoothingPeriodsCaption = "时段值输入框    ";
inline constexpr std::string_view kSmoothingPeriodsPrompt = "输入整数             ";
inline constexpr std::string_view kMovingPeriodsCaption = "预测期数输入框";
inline constexpr std::string_view kMovingPeriodsPrompt = "输入期数                   ";
inline constexpr std::string_view kForecastDegreeCaption = "输入框";
inline constexpr std::string_view kForecastDegreePrompt = "输入回归次数                  ";
inline constexpr std::string_view kNonPositiveDataMessage = "发现有数据<=0,请修正后再计算";

void YUZE1Click(Workbench& wb);  // 指数平滑预测
void YUZE2Click(Workbench& wb);  // 移动平均预测
void YUZE3Click(Workbench& wb);  // 回归预测
void YUZE4Click(Workbench& wb);  // 最小二乘预测
void YUZE6Click(Workbench& wb);  // 乘幂预测法
void YUZE7Click(Workbench& wb);  // 指数预测法
void YUZE8Click(Workbench& wb);  // 对数预测法

// The forecast menu's items and their commands.
CommandTable ForecastCommands();

}  // namespace numora
