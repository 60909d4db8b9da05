// The matrix-computation commands of the menu "矩阵计算" that work on one
// selected block: determinant, inverse, rank, power, transpose, the split into
// symmetric and antisymmetric parts, the generalised determinant and XᵀX.
//
// Each runs the selection prologue (a single cell is a 1 x 1 matrix), its
// shape check, the numerical routine between the status panels, and fills
// the result-window report. They are bound to their menu items by name
// (JZJS1 ...) through the table below.
#pragma once

#include <string_view>

#include "core/command_registry.h"

namespace numora {

class Workbench;

inline constexpr std::string_view kSplitNotSquareMessage = "你选择的行列数不相等，请重新选择！";
inline constexpr std::string_view kNoInverseMessage = "本矩阵的逆不存在！";
// The power command's input box (the prompt ends in 14 blanks).
inline constexpr std::string_view kPowerCaption = "输入框";
inline constexpr std::string_view kPowerPrompt = "输入幂的次数              ";
// The largest exponent the power command computes.
inline constexpr int kMaxMatrixPower = 100;

void JZJS1Click(Workbench& wb);   // 行列式的值
void JZJS2Click(Workbench& wb);   // 矩阵的逆
void JZJS3Click(Workbench& wb);   // 矩阵的秩
void JZJS8Click(Workbench& wb);   // 矩阵的幂
void JZJS9Click(Workbench& wb);   // 矩阵转置
void JZJS10Click(Workbench& wb);  // 方阵分解
void JZJS11Click(Workbench& wb);  // 广义行列式
void JZJS12Click(Workbench& wb);  // 矩阵XTX

// The matrix items and their commands.
CommandTable MatrixCommands();

}  // namespace numora
