// The commands of the menu "矩阵分解": QR, singular value and LU
// decompositions, the generalised inverses A+ and A-, eigenvalues of a general
// and of a symmetric matrix, trace and norms, Hessenberg and tridiagonal
// forms, a random similar matrix and the odd-order magic square.
//
// Each runs the selection prologue with the single-cell check, its shape
// rules, the numerical routine between the status panels, and fills the
// result-window report. They are bound to their menu items by name (JZFJ1 ...)
// through the table below.
#pragma once

#include <string_view>

#include "core/command_registry.h"

namespace numora {

class Workbench;

inline constexpr std::string_view kDecompositionNotSquareMessage = "你选择的行列数不相等，请重新选择！";
inline constexpr std::string_view kNotSymmetricMessage = "你选择的不是对称矩阵，请重新选择！";
inline constexpr std::string_view kDecompositionNoSolution = "无解";
inline constexpr std::string_view kEigenFailedMessage = "求解失败！";
// A report that would show more values than kMaxDecompositionValues, or need
// more rows or columns than the result grid holds, is refused with this
// message before anything is computed (the singular value decomposition of a
// 20000 x 2 block would show a 20000 x 20000 left factor).
inline constexpr long long kMaxDecompositionValues = 4'000'000;
inline constexpr std::string_view kDecompositionTooLargeMessage =
    "结果矩阵太大，结果表格容纳不下，请选择一个较小的区域！";
// The magic-square order box.
inline constexpr std::string_view kMagicCaption = "魔方阶数对话框";
inline constexpr std::string_view kMagicPrompt = "输入整数";
// The staircase rule only fills squares of odd order; larger orders than this
// are refused rather than allocated.
inline constexpr int kMaxMagicOrder = 999;
inline constexpr std::string_view kMagicOrderMessage = "魔方阶数必须是不大于999的奇数，请重新输入！";

void JZFJ1Click(Workbench& wb);   // 矩阵QR分解
void JZFJ2Click(Workbench& wb);   // 矩阵的奇异值分解
void JZFJ3Click(Workbench& wb);   // 广义逆A+
void JZFJ4Click(Workbench& wb);   // 广义逆A-
void JZFJ5Click(Workbench& wb);   // 矩阵特征值
void JZFJ6Click(Workbench& wb);   // 矩阵三角分解
void JZFJ7Click(Workbench& wb);   // 矩阵迹和范数
void JZFJ8Click(Workbench& wb);   // 对称矩阵特征值
void JZFJ9Click(Workbench& wb);   // 化方阵为上Hessenberg矩阵
void JZFJ10Click(Workbench& wb);  // 化对称矩阵为对称三对角矩阵
void JZFJ11Click(Workbench& wb);  // 求相似矩阵
void JZFJ12Click(Workbench& wb);  // 生成魔方矩阵

// The matrix decomposition items and their commands.
CommandTable DecompositionCommands();

}  // namespace numora
