// Which part of a two-dimensional array of r rows and c columns a list of
// indices (reals, truncated toward zero, counted from 0) selects for the
// slice functions subg and subs:
//   none              the whole array
//   i, j   i < 0      column j          i >= 0, j < 0   row i
//          both >= 0  element (i, j)
//   i, j, k  i < 0    columns j to k    i >= 0          rows i to j (k < 0)
//   i1, i2, j1, j2    the block of rows i1 to i2 and columns j1 to j2
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace numora::math {

struct Selection {
  enum Kind { Whole, Column, Row, Element, Rows, Columns, Block } kind = Whole;
  int64_t row0 = 0, row1 = 0;  // inclusive
  int64_t col0 = 0, col1 = 0;
  int64_t RowCount() const { return row1 - row0 + 1; }
  int64_t ColCount() const { return col1 - col0 + 1; }
};

// The part, or nothing when the indices lie outside the conditions (or
// their count is not 0, 2, 3 or 4).
std::optional<Selection> SelectPart(int64_t rows, int64_t cols, std::span<const double> indices);

// Copies the selected part of a row-major matrix with `cols` columns into
// `out` (row-major, the part's own width), or back from it.
void ReadPart(const double* matrix, int64_t cols, const Selection& part, double* out);
void WritePart(double* matrix, int64_t cols, const Selection& part, const double* in);

}  // namespace numora::math
