// The two reports a command produces: a result-window report (a grid of
// texts) and a text report (lines for the report notepad). Commands fill a
// report; the workbench then shows it (core/workbench.h). Both are plain data
// so tests inspect exactly what a command reported.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/numeric/arrays.h"

namespace numora {

// A result-window report. Cells are addressed (column, row) like the result
// grid, row 0 and column 0 being its fixed header. Row 1 holds the title in
// column 1 and the date in column 2; headings go in column 1 and values from
// column 2 on.
class ResultReport {
 public:
  ResultReport() = default;

  // Empties the report and sizes it: row_count and col_count count the fixed
  // row 0 and column 0, as the result grid's RowCount and ColCount do.
  void Reset(int row_count, int col_count);
  // Row 1: the title in column 1 and the date text in column 2.
  void SetTitle(std::string_view title, std::string_view date);

  // Writes a cell. A cell beyond the declared size is kept (the report grows
  // to hold it) and noted: see WroteOutside().
  void Set(int col, int row, std::string_view text);
  // The number formatted with FormatResult(places, value), places being the
  // report's (minus the decimals the report was started with).
  void SetValue(int col, int row, long double value);
  // The number as general text with blanks around it removed.
  void SetGeneral(int col, int row, long double value);
  // Element (i, j), 1-based, of the first `rows` x `cols` elements of m goes to
  // cell (col + j - 1, row + i - 1), formatted with SetValue.
  void SetMatrix(int col, int row, const arrays& m, int rows, int cols);
  void SetMatrix(int col, int row, const arrayss& m, int rows, int cols);
  // The same elements as general text (SetGeneral).
  void SetGeneralMatrix(int col, int row, const arrays& m, int rows, int cols);
  void SetGeneralMatrix(int col, int row, const arrayss& m, int rows, int cols);

  const std::string& Cell(int col, int row) const;  // empty outside
  int RowCount() const { return row_count_; }
  int ColCount() const { return col_count_; }
  int DeclaredRowCount() const { return declared_rows_; }
  int DeclaredColCount() const { return declared_cols_; }
  // True when a cell was written beyond the size declared by Reset (a fault
  // in the command's sizing; tests assert it stays false).
  bool WroteOutside() const { return wrote_outside_; }

  // FormatResult's places argument used by SetValue.
  void SetPlaces(std::int32_t places) { places_ = places; }

  // The texts of one row from column 0 up to its last written cell: shorter
  // than ColCount() when the rest of the row is empty, empty for a row never
  // written (and for rows outside the report).
  const std::vector<std::string>& RowTexts(int row) const;

 private:
  void GrowTo(int col_count, int row_count);

  int row_count_ = 0;
  int col_count_ = 0;
  int declared_rows_ = 0;
  int declared_cols_ = 0;
  bool wrote_outside_ = false;
  std::int32_t places_ = -4;
  // Each row holds its cells up to the last one written, so a report whose
  // grid is wide and tall but holds few cells (an n x m block above an m x n
  // one) costs memory in proportion to what it holds.
  std::vector<std::vector<std::string>> rows_;
};

// A text report for the report notepad: lines appended in order.
class TextReport {
 public:
  void Clear() { lines_.clear(); }
  void Add(std::string_view line) { lines_.emplace_back(line); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // The lines joined with '\n'.
  std::string Text() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace numora
