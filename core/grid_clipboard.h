// The grid selection's own clipboard operations (grid transfer text), shared
// by every grid window: copy puts the selected block on the clipboard, cut
// does the same and empties it, paste writes the clipboard with its first
// cell at the selection's top-left cell.
#pragma once

#include <cstdint>
#include <string>

namespace numora {

class GridDocument;
class GridReadings;

// Pasted text from other programs ends its rows with CR LF, CR or LF. A block
// reaching past the grid grows it, as opening a table file does; a block that
// even the largest grid cannot hold is not pasted, and PasteTooLargeMessage
// says so.
void CopySelection(const GridDocument& grid, const GridReadings& readings);
void CutSelection(GridDocument& grid, const GridReadings& readings);
void PasteAtSelection(GridDocument& grid, const GridReadings& readings);
std::string PasteTooLargeMessage(std::int64_t rows, std::int64_t cols);

}  // namespace numora
