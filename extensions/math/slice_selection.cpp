/*
 * Turns an index list into an inclusive rectangle of rows and columns, then copies that rectangle
 * to or from a packed buffer. SelectPart does the range checks; ReadPart and WritePart do none, so
 * they must get a Selection made for the same matrix. All three rely on row-major storage, where
 * element (i, j) lies at i * cols + j.
 */
#include "extensions/math/slice_selection.h"

#include <cstring>

#include "extensions/math/function_support.h"

namespace numora::math {

namespace {

// Both ends are inclusive. A reversed range fails, as does a negative first index, which is how a
// negative index in the wrong place is refused.
bool Within(int64_t first, int64_t last, int64_t size) { return 0 <= first && first <= last && last < size; }

}  // namespace

std::optional<Selection> SelectPart(int64_t rows, int64_t cols, std::span<const double> indices) {
  int64_t v[4] = {};
  if (indices.size() > 4) return std::nullopt;
  for (size_t n = 0; n < indices.size(); ++n) {
    const auto index = IndexArgument(indices[n]);
    if (!index) return std::nullopt;
    v[n] = *index;
  }
  Selection s;
  switch (indices.size()) {
    case 0:
      s = {Selection::Whole, 0, rows - 1, 0, cols - 1};
      return s;
    case 2:
      // The first index is tested first, so -1, 2 is column 2, while -1, -1 asks for column -1 and
      // is refused by Within.
      if (v[0] < 0) {
        s = {Selection::Column, 0, rows - 1, v[1], v[1]};
        if (!Within(v[1], v[1], cols)) return std::nullopt;
      } else if (v[1] < 0) {
        s = {Selection::Row, v[0], v[0], 0, cols - 1};
        if (!Within(v[0], v[0], rows)) return std::nullopt;
      } else {
        s = {Selection::Element, v[0], v[0], v[1], v[1]};
        if (!Within(v[0], v[0], rows) || !Within(v[1], v[1], cols)) return std::nullopt;
      }
      return s;
    case 3:
      if (v[0] < 0) {
        s = {Selection::Columns, 0, rows - 1, v[1], v[2]};
        if (!Within(v[1], v[2], cols)) return std::nullopt;
      } else {
        s = {Selection::Rows, v[0], v[1], 0, cols - 1};
        // With a row range the third index must be negative: 1, 2, -1 selects rows 1 to 2, but 1,
        // 2, 0 selects nothing.
        if (!Within(v[0], v[1], rows) || v[2] >= 0) return std::nullopt;
      }
      return s;
    case 4:
      s = {Selection::Block, v[0], v[1], v[2], v[3]};
      if (!Within(v[0], v[1], rows) || !Within(v[2], v[3], cols)) return std::nullopt;
      return s;
    default:
      return std::nullopt;
  }
}

// `out` needs room for RowCount() * ColCount() values; it advances by the part's width while the
// source advances by the full row.
void ReadPart(const double* matrix, int64_t cols, const Selection& part, double* out) {
  const int64_t width = part.ColCount();
  if (width <= 0) return;
  for (int64_t i = part.row0; i <= part.row1; ++i, out += width)
    std::memmove(out, matrix + i * cols + part.col0, static_cast<size_t>(width) * sizeof(double));
}

void WritePart(double* matrix, int64_t cols, const Selection& part, const double* in) {
  const int64_t width = part.ColCount();
  if (width <= 0) return;
  for (int64_t i = part.row0; i <= part.row1; ++i, in += width)
    std::memmove(matrix + i * cols + part.col0, in, static_cast<size_t>(width) * sizeof(double));
}

}  // namespace numora::math
