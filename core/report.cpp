/*
 * Collects a report as a grid of texts that grows to fit whatever is written. Numbers become text
 * in SetValue or SetGeneral, and these, like the titles and matrices, end in Set, which alone
 * stores cells. Rows hold just the cells up to their last written text, so the readers supply
 * empties for the rest. Reset fixes the declared size, against which later writes outside are
 * noted.
 */
#include "core/report.h"

#include <algorithm>

#include "core/numeric/format_result.h"
#include "platform/blanks.h"
#include "platform/number_text.h"

namespace numora {

namespace {

const std::string kEmpty;

std::string TrimmedGeneral(long double value) {
  return std::string(Trimmed(GeneralText(value)));
}

// Writes m[1..rows][1..cols] from (col, row) on, each value by `set`.
template <class Matrix>
void WriteMatrix(ResultReport& report, void (ResultReport::*set)(int, int, long double), int col, int row,
                 const Matrix& m, int rows, int cols) {
  // Matrix indices start at 1, report cells at (col, row): with col 3 and row 5, m[2][1] goes to
  // (3, 6).
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) (report.*set)(col + j - 1, row + i - 1, static_cast<long double>(m[i][j]));
}

}  // namespace

void ResultReport::Reset(int row_count, int col_count) {
  row_count_ = std::max(row_count, 0);
  col_count_ = std::max(col_count, 0);
  declared_rows_ = row_count_;
  declared_cols_ = col_count_;
  wrote_outside_ = false;
  // Resizing alone would keep the texts of the rows that remain.
  rows_.clear();
  rows_.resize(static_cast<std::size_t>(row_count_));
}

void ResultReport::SetTitle(std::string_view title, std::string_view date) {
  Set(1, 1, title);
  Set(2, 1, date);
}

void ResultReport::GrowTo(int col_count, int row_count) {
  col_count = std::max(col_count, col_count_);
  row_count = std::max(row_count, row_count_);
  // Resized before the counts change, so a failed allocation cannot leave row_count_ promising
  // rows that do not exist.
  rows_.resize(static_cast<std::size_t>(row_count));
  col_count_ = col_count;
  row_count_ = row_count;
}

void ResultReport::Set(int col, int row, std::string_view text) {
  if (col < 0 || row < 0) {
    wrote_outside_ = true;
    return;  // no such cell in any grid
  }
  // Compared with the declared size, not the grown one, so a later write to the same outside cell
  // is noted too.
  if (col >= declared_cols_ || row >= declared_rows_) wrote_outside_ = true;
  // Each dimension grows by itself: in a 3 by 3 report, a write to (5, 1) gives 6 columns and
  // still 3 rows. An empty text grows the counts as well.
  if (col >= col_count_ || row >= row_count_) GrowTo(col + 1, row + 1);
  std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(col) >= cells.size()) {
    if (text.empty()) return;  // an empty cell past the row's end is there already
    cells.resize(static_cast<std::size_t>(col) + 1);
  }
  cells[static_cast<std::size_t>(col)] = std::string(text);
}

void ResultReport::SetValue(int col, int row, long double value) {
  Set(col, row, FormatResult(places_, value));
}

void ResultReport::SetGeneral(int col, int row, long double value) { Set(col, row, TrimmedGeneral(value)); }

void ResultReport::SetMatrix(int col, int row, const arrays& m, int rows, int cols) {
  WriteMatrix(*this, &ResultReport::SetValue, col, row, m, rows, cols);
}

void ResultReport::SetMatrix(int col, int row, const arrayss& m, int rows, int cols) {
  WriteMatrix(*this, &ResultReport::SetValue, col, row, m, rows, cols);
}

void ResultReport::SetGeneralMatrix(int col, int row, const arrays& m, int rows, int cols) {
  WriteMatrix(*this, &ResultReport::SetGeneral, col, row, m, rows, cols);
}

void ResultReport::SetGeneralMatrix(int col, int row, const arrayss& m, int rows, int cols) {
  WriteMatrix(*this, &ResultReport::SetGeneral, col, row, m, rows, cols);
}

const std::string& ResultReport::Cell(int col, int row) const {
  // The column needs no upper check here, since the row's own length decides below.
  if (col < 0 || row < 0 || row >= row_count_) return kEmpty;
  const std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : kEmpty;
}

const std::vector<std::string>& ResultReport::RowTexts(int row) const {
  static const std::vector<std::string> kNoTexts;
  if (row < 0 || row >= row_count_) return kNoTexts;
  // The row may be shorter than the column count; missing cells at its end are empty.
  return rows_[static_cast<std::size_t>(row)];
}

std::string TextReport::Text() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Breaks go between lines, so the last has none and no lines give an empty text.
    if (i) out.push_back('\n');
    out += lines_[i];
  }
  return out;
}

}  // namespace numora
