// Printing a grid: the block to print (the dragged block, or the used area),
// a snapshot of its texts and column widths, the pages it takes, and the
// painting of those pages on a printer (or a PDF file).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/grid_document.h"

class QPrinter;

namespace numora {

inline constexpr std::string_view kNoPrinterMessage = "本机没有安装打印机。";

// A block of grid cells, corners in order.
struct PrintArea {
  int row1 = 1;
  int col1 = 1;
  int row2 = 1;
  int col2 = 1;

  int Rows() const { return row2 - row1 + 1; }
  int Cols() const { return col2 - col1 + 1; }
  friend bool operator==(const PrintArea&, const PrintArea&) = default;
};

// Puts the mouse corners in order (exchanging a pair whose end is smaller
// than its start; the corners keep the new order) and returns the block to
// print: the corners' block when it covers more than one cell, otherwise the
// used area of the whole grid (first and last used row and column, the whole
// grid when it is empty).
PrintArea PrintBlock(const GridDocument& grid, std::int32_t& row1, std::int32_t& col1, std::int32_t& row2,
                     std::int32_t& col2);

// What the print engine holds: the block's texts, the widths of its columns
// and the height of its rows in screen pixels, and the font size.
struct PrintSheet {
  int rows = 0;
  int cols = 0;
  std::vector<std::u16string> cells;  // row-major
  std::vector<int> col_widths;
  int row_height = 24;
  int font_point_size = 9;

  const std::u16string& At(int row, int col) const {
    return cells[static_cast<std::size_t>(row) * cols + col];
  }
};

// The sheet of a block; col_width(c) is the width of grid column c.
PrintSheet BuildPrintSheet(const GridDocument& grid, const PrintArea& area,
                           const std::function<int(int)>& col_width, int row_height, int font_point_size);

// One printed page: sheet rows row_first .. row_last and columns col_first ..
// col_last (0-based, inclusive).
struct SheetPage {
  int row_first = 0;
  int row_last = 0;
  int col_first = 0;
  int col_last = 0;
  friend bool operator==(const SheetPage&, const SheetPage&) = default;
};

// Splits the sheet into pages of the given size (sheet pixels): as many whole
// rows and columns as fit, at least one of each; pages go down the rows
// first, then across the columns.
std::vector<SheetPage> PlanPages(const PrintSheet& sheet, double page_width, double page_height);

// Paints every page of the sheet on the printer: ruled cells, texts centred.
void PaintSheet(const PrintSheet& sheet, QPrinter& printer);

// Whether a printer (or printing to a PDF file) is available. Replaceable
// for tests; an empty function restores the print support's own answer.
bool PrinterAvailable();
void SetPrinterCheck(std::function<bool()> check);

}  // namespace numora
