// The table file: the grid's data cells as text, one line per row from row 1
// on, the cells from column 1 on separated by one TAB, every line ending with
// CR LF, in the system code page. Nothing else is stored.
//
// Parsing and formatting happen in memory; the clipboard is never involved.
// Every function works on the GridDocument it is given, so each grid window
// (main, result, task) reads and writes its own grid the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/errors.h"
#include "platform/grid_document.h"

namespace numora {

// The used extent of a grid's data cells: the last column holding a
// non-empty text in any data row, and the last row holding one in columns
// 1 .. last column. A text of blanks counts as non-empty.
struct UsedExtent {
  int last_col = 0;
  int last_row = 0;
  bool found = false;  // false: every data cell is empty
};

// Scans the grid. When no data cell holds a text: for Purpose::Save the
// whole grid (ColCount - 1, RowCount - 1), for Purpose::Export nothing (0, 0).
enum class ExtentPurpose { Save, Export };
UsedExtent FindUsedExtent(const GridDocument& grid, ExtentPurpose purpose);

// Rows 1 .. last_row, columns 1 .. last_col as table text: cells joined with
// TAB, CR LF after every row. A TAB, CR or LF inside a cell is written as a
// blank, so every cell reads back as one cell.
std::u16string TableText(const GridDocument& grid, int last_col, int last_row);

// Appends a cell's text to `out` as UTF-8, a TAB, CR or LF written as a blank.
void AppendCellText(std::u16string_view cell, std::string& out);

// The extent of the non-empty cells of a table text (data rows and columns).
struct TableShape {
  int cols = 0;
  int rows = 0;
};

// Accepts CR LF, CR and lone LF as line ends: a lone LF becomes CR, in place,
// so the grid's transfer-text reader splits rows there. Returns the extent of
// the non-empty cells.
TableShape NormaliseTableText(std::u16string& text);

// How an opened table sizes its grid.
struct OpenSizing {
  enum class Fit {
    ToData,    // the grid becomes exactly as large as the data, but at least the minimum
    GrowOnly,  // the grid keeps its size and grows when the data needs more
  };
  Fit fit = Fit::ToData;
  int min_cols = 20;  // data columns
  int min_rows = 40;  // data rows
};

// Empties every cell, sizes the grid and writes the text with its first cell
// at row 1, column 1. `text` is normalised in place. A text with more rows or
// columns than a grid holds throws GridSizeError and changes nothing.
void LoadTableText(GridDocument& grid, std::u16string& text, const OpenSizing& sizing);

// The largest table file opened: the grid keeps its text as UTF-16 and every
// command copies its block as numbers, so a larger file would leave no memory
// to work with it (and one line of it could outgrow a row's 32-bit offsets).
inline constexpr std::uint64_t kMaxTableFileBytes = std::uint64_t{1} << 30;

// A file that does not fit in memory or in a grid: larger than
// kMaxTableFileBytes, or needing more than the memory available now. The grid
// has not been touched.
class TableTooLargeError : public FileError {
 public:
  explicit TableTooLargeError(const std::string& path);
};

// A file holding NUL bytes is not a text file: refused as soon as the block
// holding the first one is read. The grid has not been touched.
class NotATextFileError : public FileError {
 public:
  explicit NotATextFileError(const std::string& path);
};

// Long reads and writes tell how far they are (0 .. 1) about every megabyte
// or every few thousand rows; answering false cancels them, and they end
// with TableFileCancelled: an open leaves the grid as it was, a save the
// previous file.
using TableProgress = std::function<bool(double fraction)>;

class TableFileCancelled : public std::runtime_error {
 public:
  TableFileCancelled();
};

// Reads and decodes a table file (UTF-8 when valid, otherwise GB18030).
// Throws FileError when it cannot be read, TableTooLargeError when it would
// not fit in memory and NotATextFileError when it holds NUL bytes.
std::u16string ReadTableFile(const std::string& path);

// Reads the file into the grid; the grid is unchanged when reading failed or
// was cancelled (the table is built aside and takes the grid's place whole).
void OpenTableFile(GridDocument& grid, const std::string& path, const OpenSizing& sizing,
                   const TableProgress& progress = {});

// The bytes of the table file of a grid (used extent, system code page).
std::string TableFileBytes(const GridDocument& grid);

// Writes the grid's table file, replacing the file whole.
void SaveTableFile(const GridDocument& grid, const std::string& path, const TableProgress& progress = {});

// The memory a file may take once read (tests; nullopt: the memory the system
// has available now).
void SetTableMemoryBudget(std::optional<std::uint64_t> bytes);

}  // namespace numora
