// The data-processing menu: commands that rewrite the selected block of a
// grid in place (transpose and mirror, scale and shift, reshape, random
// fill, row sort, number sorts, reversal and text sorts). No report is shown;
// the result is the changed grid. Each works on the workbench it is given;
// data_processing_bindings.cpp binds them to the main window's items.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>
#include <string_view>

#include "core/numeric/arrays.h"

namespace numora {

class Workbench;

// Reshape with a non-positive count: the first part, then "行" or "列", then the last.
inline constexpr std::string_view kReshapeCountMessageHead = "呵呵!按你给的";
inline constexpr std::string_view kReshapeCountMessageTail = "数没法调整啊，请你重新调整。";
// A transposed or reshaped block that would reach past the largest grid.
inline constexpr std::string_view kBlockBeyondGridMessage =
    "调整后的数据超出了表格能容纳的最大行数或列数，数据没有改变。";
// A row sort over more cells than kMaxRowSortCells.
inline constexpr std::string_view kRowSortTooLargeMessage =
    "要排序的单元格太多，请先用鼠标选择一个较小的区域再排序。";
inline constexpr long long kMaxRowSortCells = 4'000'000;
// The row sort's question and input box.
inline constexpr std::string_view kRowSortQuestion = "若按升序排序则按是，按否则降序排序";
inline constexpr std::string_view kRowSortQuestionCaption = "排序对话诓";
inline constexpr std::string_view kRowSortKeyCaption = "排序对话框";
inline constexpr std::string_view kRowSortKeyPrompt = "选择要排序的列                 ";

// Transposition and mirrors, on the corners the mouse left (put in order).
void SZCLI1Click(Workbench& wb);  // rows become columns
void SZCLI2Click(Workbench& wb);  // rows reversed
void SZCLI3Click(Workbench& wb);  // columns reversed
void SZCLI4Click(Workbench& wb);  // both reversed
// Multiply or divide, add or subtract a constant (TFrmSZDH pages 1 and 0).
void SZCLI6Click(Workbench& wb);
void SZCLI7Click(Workbench& wb);
// Reshape into k rows or k columns (TFrmSZCL page 0).
void SZCLI8Click(Workbench& wb);
// Random integers, fractions or reals (TFrmSZCL page 1).
void SZCLI9Click(Workbench& wb);
// Rows sorted by a key column.
void SZCLI12Click(Workbench& wb);
// The number sort behind SZCLI13 and SZCLI14, in an order of the caller's:
// the selection prologue (a single cell refused), the block's non-empty cells
// read as numbers row by row into values[1..n], the block emptied, `order`
// gives the positions 1..n in sorted order (timed on the status bar), and
// the cells' own texts are written back in that order, row by row from the
// block's first cell.
using NumberOrder = std::function<std::vector<std::int32_t>(std::int32_t n, const arrayd& values)>;
void SortBlockNumbers(Workbench& wb, const NumberOrder& order);
// Numbers ascending, descending; texts reversed; texts ascending, descending.
void SZCLI13Click(Workbench& wb);
void SZCLI14Click(Workbench& wb);
void SZCLI15Click(Workbench& wb);
void SZCLI17Click(Workbench& wb);
void SZCLI18Click(Workbench& wb);

}  // namespace numora
