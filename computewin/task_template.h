// The input templates of the computation window: the captions a task writes
// into its grid's header row 0 and header column 0, so the user sees where
// each kind of input goes. Some tasks size the grid first (加权平均 needs at
// least two data columns, 马尔可夫预测 and 投入产出分析 tie the columns to the
// rows). Cells a template does not name keep their text. Qt-free.
#pragma once

namespace numora {

class GridDocument;

// Writes the template of the task `code` into the grid; a code the window
// does not know changes nothing.
void ApplyTaskTemplate(GridDocument& grid, int code);

}  // namespace numora
