// The result window's grid as the report protocol fills it, and its size
// after "新建".
#pragma once

#include "core/report.h"
#include "platform/grid_document.h"

namespace numora {

// The result grid after "新建": 100 data rows, 15 data columns.
inline constexpr int kNewResultRowCount = 101;
inline constexpr int kNewResultColCount = 16;

// Empties the grid, sizes it as the report (row and column 0 included) and
// writes every cell of the report, with one change notification.
void FillResultGrid(GridDocument& grid, const ResultReport& report);

}  // namespace numora
