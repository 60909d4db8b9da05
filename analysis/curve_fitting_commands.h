// The curve-fitting commands of the menu "回归分析": the least-squares
// polynomial of a chosen or automatically chosen degree, the least-absolute-
// deviation line, the best polynomial degree, the polynomial regression of
// a chosen degree and the polynomial forced through a given point.
//
// Each runs the selection prologue, asks for its columns in the field picker
// (FrmZD) and its parameters in input boxes, runs its kernel between the
// status panels and shows its report. They change nothing in the grid and
// are bound to their menu items (HGFX4 ...) through the table below.
#pragma once

#include <string_view>

#include "analysis/fit_report.h"
#include "core/column_picker.h"
#include "core/command_registry.h"

namespace numora {

class Workbench;

inline constexpr std::string_view kFitDegreeCaption = "拟合次数对话框";
inline constexpr std::string_view kFitDegreePrompt = "请输入拟合的最高次数！                         ";
inline constexpr std::string_view kPolyDegreeCaption = "回归次数对话框";
inline constexpr std::string_view kPolyDegreePrompt = "请输入整数！                             ";
inline constexpr std::string_view kThroughDegreeCaption = "输入次数";
inline constexpr std::string_view kThroughDegreePrompt = "要求输入的必须为整数                         ";
inline constexpr std::string_view kThroughPointCaption = "对话框";
inline constexpr std::string_view kThroughPointPrompt =
    "请输入经过的坐标（X，Y），中间用逗号隔开！                               ";

inline constexpr std::string_view kFitTitle = "               最小二乘拟合";
inline constexpr std::string_view kPolyTitle = "               最小二乘多项式回归";
inline constexpr std::string_view kLadTitle = "               绝对值偏差最小回归";
inline constexpr std::string_view kDegreeLine = "所选最高次数：  ";

void HGFX4Click(Workbench& wb);   // 最小二乘拟合
void HGFX7Click(Workbench& wb);   // 绝对值偏差最小回归
void HGFX13Click(Workbench& wb);  // 最小二乘多项式次数
void HGFX14Click(Workbench& wb);  // 最小二乘多项式回归
void HGFX15Click(Workbench& wb);  // 通过某点多项式回归

// The curve-fitting items and their commands.
CommandTable CurveFittingCommands();

}  // namespace numora
