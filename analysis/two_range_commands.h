// The commands that work on two blocks of cells: matrix addition,
// multiplication, subtraction and division, the two-sample u and t test, the
// intersection and the union of two sets of numbers, and the sum of
// element-wise products.
//
// Each runs in two steps. The menu command arms the operation: it takes the
// current selection as the first block (OperandRow1..OperandCol2), sets
// PendingSelectionMode and asks for the second block. The grid's mouse-up
// then runs CompleteTwoRangeOperation, which takes the block of the last drag
// (start cell to end cell, not put in order) and, when its shape fits the
// pending operation, clears the mode, computes and shows the report. A block
// that does not fit is ignored and the operation stays pending.
#pragma once

#include <string>
#include <string_view>

#include "core/command_registry.h"

namespace numora {

class Workbench;

enum TwoRangeMode : int {
  SelModeNone = 0,
  SelModeMatrixAdd = 1,
  SelModeMatrixMultiply = 2,
  SelModeMatrixSubtract = 3,
  SelModeUTest = 4,
  SelModeMatrixDivide = 5,
  SelModeIntersection = 6,
  SelModeProductSum = 7,
  SelModeUnion = 8,
};

// Refusal of the arming commands for a single cell: kNoSelectionMessage for
// most, this one for the intersection and the product sum.
inline constexpr std::string_view kNoDataSelectedMessage = "你还没选择数据！";
// The division when the second block has no pseudo-inverse.
inline constexpr std::string_view kDivideNoSolutionMessage = "无解";

// The prompt each arming command shows, the first block having rows x cols cells.
std::string TwoRangePrompt(int mode, int rows, int cols);

// True when a second block of r2 x c2 (0 or negative after a drag up or to
// the left) completes the operation `mode` armed with an r1 x c1 first block.
bool SecondBlockFits(int mode, int r1, int c1, int r2, int c2);

void JZJS4Click(Workbench& wb);   // 矩阵相加
void JZJS5Click(Workbench& wb);   // 矩阵相减
void JZJS6Click(Workbench& wb);   // 矩阵相乘
void JZJS7Click(Workbench& wb);   // 矩阵相除
void HGFX5Click(Workbench& wb);   // u检验法
void TJFX9Click(Workbench& wb);   // 数据交集
void TJFX18Click(Workbench& wb);  // 两数据并集
void TJFX19Click(Workbench& wb);  // 两组数乘积和

// The mouse-up completion (Workbench::CompletePendingSelection); the arming
// commands install it.
void CompleteTwoRangeOperation(Workbench& wb);

// The items that take two blocks and their commands.
CommandTable TwoRangeCommands();

}  // namespace numora
