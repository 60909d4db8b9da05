// The hand-off of a block of the main grid to the computation window's grid:
// cell texts copied as typed, by the task's copy layout. Qt-free.
#pragma once

#include "computewin/task_codes.h"
#include "core/workbench.h"

namespace numora {

class GridDocument;

// Copies the ordered block of `main` into `task`: element (i, j) of the block
// goes to the task grid's cell (j, i). A block of fewer than four rows and
// columns together (1 x 1, 1 x 2, 2 x 1) copies nothing; the three-column and
// network layouts then give the task grid 4 columns, the two-column layout 3.
// Otherwise:
//   Whole         the task grid becomes rows + 1 by cols + 1, the block copied;
//   ThreeColumns  rows + 1 by 4, the block's first three columns copied;
//   TwoColumns    rows + 1 by 3, its first two columns;
//   Network       4 columns; only a block exactly three columns wide is copied
//                 (rows + 1 rows), any other keeps the task grid's rows.
// A block narrower than its layout brings the main-grid columns to its right;
// those beyond the main grid's last column arrive as empty cells.
void HandOffBlock(const GridDocument& main, const Block& block, CopyLayout layout, GridDocument& task);

}  // namespace numora
