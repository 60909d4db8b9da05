// The launchers of the menu "函数计算": each opens the function window
// (FrmHSFC) modally on its page, some with grid cells put into the page's
// input fields.
#pragma once

#include "core/command_registry.h"

namespace numora {

class Workbench;

void TSHS1Click(Workbench& wb);  // 伽玛函数: the current cell into Edit1
void TSHS2Click(Workbench& wb);  // 误差函数: the current cell into Edit3
void TSHS3Click(Workbench& wb);  // 贝塔函数: the selection's first two cells of column 1 into Edit5, Edit6
void TSHS4Click(Workbench& wb);   // 谱西函数: the current cell into Edit8
void TSHS5Click(Workbench& wb);   // 正态概率积分: the current cell into Edit10
void TSHS6Click(Workbench& wb);   // 解非线性方程组
void TSHS7Click(Workbench& wb);   // 定积分
void TSHS8Click(Workbench& wb);   // 阶乘计算
void TSHS9Click(Workbench& wb);   // 算式计算器
void TSHS10Click(Workbench& wb);  // 进位制计算
void TSHS11Click(Workbench& wb);  // 单变量求解
void TSHS12Click(Workbench& wb);  // 因式分解

// The launchers' items and their commands.
CommandTable FunctionCommands();

}  // namespace numora
