// The three readings every grid command works from: the cell where the last
// mouse drag started, the cell where it ended, and the selected rectangle.
// Qt-free, so command logic can be tested against a fixed set of readings.
#pragma once

#include <algorithm>

namespace numora {

// A cell in grid coordinates: column 0 and row 0 are the fixed header, data
// cells start at column 1, row 1.
struct GridCell {
  int col = 0;
  int row = 0;

  friend bool operator==(const GridCell&, const GridCell&) = default;
};

// A block of cells in grid coordinates. Right and Bottom are one past the
// last column and row, so a single cell (c, r) is {c, r, c + 1, r + 1}.
struct GridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Cols() const { return Right - Left; }
  int Rows() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

  // The smallest rectangle holding both cells, whatever their order.
  static GridRect Spanning(GridCell a, GridCell b) {
    return {std::min(a.col, b.col), std::min(a.row, b.row), std::max(a.col, b.col) + 1,
            std::max(a.row, b.row) + 1};
  }

  friend bool operator==(const GridRect&, const GridRect&) = default;
};

// A grid's column width and row height in pixels, and its font's size in
// points, until the user changes them.
inline constexpr int kGridDefaultColWidth = 73;
inline constexpr int kGridDefaultRowHeight = 24;
inline constexpr int kGridDefaultFontPointSize = 9;

// What a grid window reports to its commands. GridView implements it for the
// real widget; tests implement it with fixed values.
class GridReadings {
 public:
  virtual ~GridReadings() = default;

  // Where the last selection started (the anchor of a mouse drag) and where it
  // ended (the cell under the mouse when the drag stopped). Not in order: a
  // drag up or to the left gives an end above or left of the start.
  virtual GridCell StartCell() const = 0;
  virtual GridCell EndCell() const = 0;

  // The selected block, Right and Bottom exclusive. Never empty: with nothing
  // selected it is the current cell.
  virtual GridRect SelectionRect() const = 0;

  // The cell with the keyboard focus (the grid's current row and column).
  virtual GridCell CurrentCell() const = 0;

  // What a printout takes from the window: a data column's width and the
  // rows' height in pixels, and the font's size in points. Readings without
  // a widget give the defaults.
  virtual int ColWidth(int /*col*/) const { return kGridDefaultColWidth; }
  virtual int DefaultRowHeight() const { return kGridDefaultRowHeight; }
  virtual int FontPointSize() const { return kGridDefaultFontPointSize; }
};

// Readings fixed by hand, for tests of command logic.
struct FixedGridReadings final : GridReadings {
  GridCell start{1, 1};
  GridCell end{1, 1};
  GridRect rect{1, 1, 2, 2};
  GridCell current{1, 1};

  GridCell StartCell() const override { return start; }
  GridCell EndCell() const override { return end; }
  GridRect SelectionRect() const override { return rect; }
  GridCell CurrentCell() const override { return current; }
};

}  // namespace numora
