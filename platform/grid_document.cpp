/*
 * Stores a grid's texts in packed rows and tells listeners what changed. Reads cut a view out of a
 * row's buffer through RowCell; single cells and pastes edit a row in place through SetRowCell,
 * while block writes rebuild each row. Code that adds or removes text must move the end offsets
 * behind it by the same amount and leave no empty cell last, which TrimRow restores. Changes
 * finish in NoteCells or NoteStructure, which notify at once or, inside an update, merge into one
 * pending change.
 */
#include "platform/grid_document.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace numora {

namespace {

// A cell begins where the one before it ends: with ends {2, 2, 5}, cell 1 is empty and cell 2
// begins at 2. The index is not checked, so col may be at most ends.size().
std::uint32_t CellBegin(const std::vector<std::uint32_t>& ends, int col) {
  return col == 0 ? 0 : ends[col - 1];
}

// Splits grid transfer text into rows of cells (views into text).
std::vector<std::vector<std::u16string_view>> SplitTransferText(std::u16string_view text) {
  // The views point into text, so it must outlive the rows. A TAB at the very end opens no further
  // cell: "a\t" gives one cell, while a lone line end gives a row of one empty cell.
  std::vector<std::vector<std::u16string_view>> rows;
  std::vector<std::u16string_view> cells;
  std::size_t start = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c == u'\t') {
      cells.push_back(text.substr(start, i - start));
      start = i + 1;
    } else if (c == u'\r' || c == u'\n') {
      cells.push_back(text.substr(start, i - start));
      rows.push_back(std::move(cells));
      cells.clear();
      // CR LF is one row end; without this skip the LF would add a row holding one empty cell.
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < n) cells.push_back(text.substr(start));
  if (!cells.empty()) rows.push_back(std::move(cells));
  return rows;
}

}  // namespace

GridDocument::GridDocument(int col_count, int row_count) {
  // Checked before the rows are allocated, so an oversized request throws without taking the
  // memory.
  CheckSize(col_count, row_count);
  col_count_ = std::max(col_count, 0);
  rows_.resize(static_cast<std::size_t>(std::max(row_count, 0)));
}

bool GridDocument::Contains(int col, int row) const {
  return col >= 0 && row >= 0 && col < col_count_ && row < RowCount();
}

// --- rows -------------------------------------------------------------------

std::u16string_view GridDocument::RowCell(const Row& row, int col) {
  // Trailing cells that are not stored take this exit and so read as empty.
  if (col < 0 || col >= static_cast<int>(row.ends.size())) return {};
  const std::uint32_t begin = CellBegin(row.ends, col);
  return std::u16string_view(row.text).substr(begin, row.ends[col] - begin);
}

void GridDocument::TrimRow(Row& row) {
  while (!row.ends.empty() && RowCell(row, static_cast<int>(row.ends.size()) - 1).empty()) {
    // The text needs no cut: the dropped cell is empty, so the end before it already equals the
    // text's length.
    row.ends.pop_back();
  }
  if (row.ends.empty()) row = Row{};
}

void GridDocument::TruncateRow(Row& row, int col_count) {
  if (static_cast<int>(row.ends.size()) <= col_count) return;
  // The cut can leave an empty cell last, hence the trim below: ends {2, 2, 5} cut to two columns
  // become {2, 2} and then {2}. A negative col_count must not reach this line.
  row.ends.resize(col_count);
  row.text.resize(row.ends.empty() ? 0 : row.ends.back());
  TrimRow(row);
}

void GridDocument::SetRowCell(Row& row, int col, std::u16string_view text) {
  const int stored = static_cast<int>(row.ends.size());
  if (col >= stored) {
    // Storing an empty text here would leave an empty cell last; the cell already reads as empty.
    if (text.empty()) return;
    const auto length = static_cast<std::uint32_t>(row.text.size());
    // Gives the skipped cells the current length as their end, which makes them empty. Writing
    // "xy" to column 3 of a row with ends {2} gives {2, 2, 2} here and {2, 2, 2, 4} after the
    // append.
    row.ends.resize(col, length);
    row.text.append(text);
    row.ends.push_back(static_cast<std::uint32_t>(row.text.size()));
    return;
  }
  const std::uint32_t begin = CellBegin(row.ends, col);
  const std::uint32_t old_length = row.ends[col] - begin;
  row.text.replace(begin, old_length, text);
  // Signed, because a shorter text moves this end and the later ones back: "abc" replaced by "x"
  // gives -2.
  const std::int64_t delta = static_cast<std::int64_t>(text.size()) - old_length;
  if (delta != 0) {
    for (int k = col; k < stored; ++k) row.ends[k] = static_cast<std::uint32_t>(row.ends[k] + delta);
  }
  // Only emptying the last stored cell can break the rule that a row ends in a non-empty cell; an
  // empty cell further left keeps its slot.
  if (text.empty() && col == stored - 1) TrimRow(row);
}

// --- single cells -------------------------------------------------------------

std::u16string_view GridDocument::CellView(int col, int row) const {
  if (!Contains(col, row)) return {};
  return RowCell(rows_[row], col);
}

int GridDocument::StoredCols(int row) const {
  if (row < 0 || row >= RowCount()) return 0;
  return std::min(static_cast<int>(rows_[row].ends.size()), col_count_);
}

std::string GridDocument::Cell(int col, int row) const { return Utf16ToUtf8(CellView(col, row)); }

void GridDocument::SetCell(int col, int row, std::string_view utf8) { SetCell(col, row, Utf8ToUtf16(utf8)); }

void GridDocument::SetCell(int col, int row, std::u16string_view text) {
  if (!Contains(col, row)) return;
  SetRowCell(rows_[row], col, text);
  // Sent even when the new text equals the old one; a write outside the grid has returned before
  // this and notifies nobody.
  NoteCells(col, row, 1, 1);
}

// --- blocks -------------------------------------------------------------------

template <class Block, class Convert>
Block GridDocument::ReadBlockImpl(int col, int row, int cols, int rows, Convert convert) const {
  // The block has the full requested size even where it leaves the grid. Reading 5 columns from
  // column -2 fills block columns 2 to 4 with grid columns 0 to 2 and leaves the first two empty.
  Block block(std::max(rows, 0), std::max(cols, 0));
  // Only the part inside the grid has texts; the rest stays empty.
  const int j0 = std::max(0, -col), j1 = std::min(block.cols, col_count_ - col);
  const int i0 = std::max(0, -row), i1 = std::min(block.rows, RowCount() - row);
  for (int i = i0; i < i1; ++i) {
    const Row& source = rows_[row + i];
    // Stops at the row's stored cells. The result may lie below j0, even below zero, when the row
    // ends left of the block; the loop then does not run.
    const int stored_end = std::min(j1, static_cast<int>(source.ends.size()) - col);
    for (int j = j0; j < stored_end; ++j) {
      const std::u16string_view text = RowCell(source, col + j);
      if (!text.empty()) convert(text, block.at(i, j));
    }
  }
  return block;
}

TextBlock GridDocument::ReadBlock(int col, int row, int cols, int rows) const {
  return ReadBlockImpl<TextBlock>(col, row, cols, rows,
                                  [](std::u16string_view text, std::string& out) { Utf16ToUtf8(text, out); });
}

TextBlock16 GridDocument::ReadBlock16(int col, int row, int cols, int rows) const {
  return ReadBlockImpl<TextBlock16>(col, row, cols, rows,
                                    [](std::u16string_view text, std::u16string& out) { out.assign(text); });
}

namespace {

// UTF-16 text is viewed where it stands and UTF-8 is converted into the buffer, so one
// WriteBlockImpl serves both block types. The buffer must live as long as the view.
std::u16string_view AsView(const std::u16string& text, std::u16string&) { return text; }
std::u16string_view AsView(const std::string& text, std::u16string& buffer) {
  Utf8ToUtf16(text, buffer);
  return buffer;
}

}  // namespace

template <class Text>
void GridDocument::WriteBlockImpl(int col, int row, const BasicTextBlock<Text>& block, Grow grow) {
  if (block.rows <= 0 || block.cols <= 0) return;
  // Holds the structure change from GrowTo and the cell change at the end together, so that
  // listeners hear once.
  UpdateScope scope(*this);
  if (grow == Grow::Yes) GrowTo(std::int64_t{col} + block.cols, std::int64_t{row} + block.rows);
  // The part of the block that lands inside the grid.
  const int j0 = std::max(0, -col), j1 = std::min(block.cols, col_count_ - col);
  const int i0 = std::max(0, -row), i1 = std::min(block.rows, RowCount() - row);
  if (j0 >= j1 || i0 >= i1) return;

  // One buffer for each column, reused from row to row. A single shared buffer would be
  // overwritten by the next cell while the earlier views in texts still pointed into it.
  std::vector<std::u16string> converted(j1 - j0);
  std::vector<std::u16string_view> texts(j1 - j0);
  for (int i = i0; i < i1; ++i) {
    for (int j = j0; j < j1; ++j) texts[j - j0] = AsView(block.at(i, j), converted[j - j0]);
    Row& target = rows_[row + i];
    const int first = col + j0, count = j1 - j0;
    const int stored = static_cast<int>(target.ends.size());
    // Rebuild the row once, sized exactly: stored cells before, the block's,
    // stored cells after.
    const int total = std::max(stored, first + count);
    std::size_t length = 0;
    for (int k = 0; k < total; ++k) {
      length += (k >= first && k < first + count) ? texts[k - first].size() : RowCell(target, k).size();
    }
    // Built apart from target because RowCell still reads target's old text while the new one
    // grows; target is replaced only when the row is complete.
    Row rebuilt;
    rebuilt.text.reserve(length);
    rebuilt.ends.reserve(total);
    for (int k = 0; k < total; ++k) {
      rebuilt.text.append((k >= first && k < first + count) ? texts[k - first] : RowCell(target, k));
      rebuilt.ends.push_back(static_cast<std::uint32_t>(rebuilt.text.size()));
    }
    TrimRow(rebuilt);
    target = std::move(rebuilt);
  }
  NoteCells(col + j0, row + i0, j1 - j0, i1 - i0);
}

void GridDocument::WriteBlock(int col, int row, const TextBlock& block, Grow grow) {
  WriteBlockImpl(col, row, block, grow);
}

void GridDocument::WriteBlock(int col, int row, const TextBlock16& block, Grow grow) {
  WriteBlockImpl(col, row, block, grow);
}

void GridDocument::ClearBlock(int col, int row, int cols, int rows) {
  const int c0 = std::max(col, 0), c1 = std::min(col + std::max(cols, 0), col_count_);
  const int r0 = std::max(row, 0), r1 = std::min(row + std::max(rows, 0), RowCount());
  if (c0 >= c1 || r0 >= r1) return;
  for (int r = r0; r < r1; ++r) {
    Row& target = rows_[r];
    const int stored = static_cast<int>(target.ends.size());
    if (stored <= c0) continue;
    // Nothing stored lies beyond the cleared columns, so cutting the row short is enough, and it
    // also trims empty cells left at the end.
    if (stored <= c1) {
      TruncateRow(target, c0);
      continue;
    }
    // Cut the cleared cells' text out and keep their (now empty) slots.
    const std::uint32_t begin = CellBegin(target.ends, c0);
    const std::uint32_t end = target.ends[c1 - 1];
    target.text.erase(begin, end - begin);
    // With ends {2, 5, 9}, clearing column 1 erases units 2 to 4 and gives {2, 2, 6}. The last
    // stored cell is untouched here, so no trim is needed.
    for (int k = c0; k < c1; ++k) target.ends[k] = begin;
    for (int k = c1; k < stored; ++k) target.ends[k] -= end - begin;
  }
  NoteCells(c0, r0, c1 - c0, r1 - r0);
}

void GridDocument::Clear() {
  for (Row& row : rows_) row = Row{};
  NoteCells(0, 0, col_count_, RowCount());
}

// --- transfer text ------------------------------------------------------------

std::u16string GridDocument::TransferText(int col, int row, int cols, int rows) const {
  // Cells outside the grid are written as empty, so the text keeps the requested shape: "a" beside
  // an empty cell gives "a\t\r\n".
  std::u16string text;
  if (cols <= 0 || rows <= 0) return text;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      if (j > 0) text.push_back(u'\t');
      text.append(CellView(col + j, row + i));
    }
    text.append(u"\r\n");
  }
  return text;
}

std::pair<std::int64_t, std::int64_t> GridDocument::TransferTextSpan(std::u16string_view text) {
  // Counts as SplitTransferText splits.
  std::int64_t cols = 0, rows = 0, cells = 0;
  // cells counts the cells ended by a TAB in the current row, so a line end adds one for the cell
  // it closes. "a\tb\nc" gives 2 columns and 2 rows. Any change to the splitting rules must be
  // made in both functions.
  std::size_t start = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c == u'\t') {
      ++cells;
      start = i + 1;
    } else if (c == u'\r' || c == u'\n') {
      cols = std::max(cols, cells + 1);
      ++rows;
      cells = 0;
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < n) ++cells;
  if (cells > 0) {
    cols = std::max(cols, cells);
    ++rows;
  }
  return {cols, rows};
}

std::pair<int, int> GridDocument::PasteTransferText(int col, int row, std::u16string_view text, Grow grow) {
  const auto lines = SplitTransferText(text);
  int cols = 0;
  // Rows may differ in length and the longest sets the width; grid cells beside a shorter row keep
  // their texts.
  for (const auto& cells : lines) cols = std::max(cols, static_cast<int>(cells.size()));
  const int rows = static_cast<int>(lines.size());
  if (rows == 0) return {0, 0};

  UpdateScope scope(*this);
  if (grow == Grow::Yes) GrowTo(std::int64_t{col} + cols, std::int64_t{row} + rows);
  bool wrote = false;
  for (int i = 0; i < rows; ++i) {
    if (row + i < 0 || row + i >= RowCount()) continue;
    Row& target = rows_[row + i];
    const auto& cells = lines[i];
    for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
      if (col + j < 0 || col + j >= col_count_) continue;
      SetRowCell(target, col + j, cells[j]);
      wrote = true;
    }
  }
  // Reports the whole rectangle, including cells a shorter row left alone; NoteCells clips it to
  // the grid. The returned span is not clipped.
  if (wrote) NoteCells(col, row, cols, rows);
  return {cols, rows};
}

// --- size, rows, columns --------------------------------------------------------

void GridDocument::CheckSize(std::int64_t col_count, std::int64_t row_count) {
  // The parameters are 64-bit so that callers can pass a sum such as RowCount() + count without
  // int overflow. The message names one less than each limit because row 0 and column 0 are the
  // header.
  if (col_count > kMaxColCount || row_count > kMaxRowCount) {
    throw GridSizeError("表格太大：最多 " + std::to_string(kMaxRowCount - 1) + " 行、" +
                        std::to_string(kMaxColCount - 1) + " 列");
  }
}

void GridDocument::GrowTo(std::int64_t col_count, std::int64_t row_count) {
  // Clamping first keeps Resize from throwing and makes the casts to int fit. Neither side
  // shrinks: a 21 by 41 grid asked for 30 by 10 becomes 30 by 41.
  col_count = std::min<std::int64_t>(col_count, kMaxColCount);
  row_count = std::min<std::int64_t>(row_count, kMaxRowCount);
  if (col_count <= col_count_ && row_count <= RowCount()) return;
  Resize(static_cast<int>(std::max<std::int64_t>(col_count, col_count_)),
         static_cast<int>(std::max<std::int64_t>(row_count, RowCount())));
}

void GridDocument::Resize(int col_count, int row_count) {
  col_count = std::max(col_count, 0);
  row_count = std::max(row_count, 0);
  CheckSize(col_count, row_count);
  if (col_count == col_count_ && row_count == RowCount()) return;
  rows_.resize(row_count);
  // Only narrowing has to touch the rows; columns added on the right are unstored and read as
  // empty. The rows were resized first, so dropped ones are not truncated needlessly.
  if (col_count < col_count_) {
    for (Row& row : rows_) TruncateRow(row, col_count);
  }
  col_count_ = col_count;
  NoteStructure();
}

void GridDocument::Swap(GridDocument& other) {
  const bool same_size = col_count_ == other.col_count_ && RowCount() == other.RowCount();
  std::swap(col_count_, other.col_count_);
  rows_.swap(other.rows_);
  // Runs after both members are exchanged, so listeners of either document see the final contents
  // of both. Each document applies its own update depth.
  for (GridDocument* document : {this, &other}) {
    if (same_size) {
      document->NoteCells(0, 0, document->col_count_, document->RowCount());
    } else {
      document->NoteStructure();
    }
  }
}

void GridDocument::InsertRows(int at, int count) {
  if (count <= 0) return;
  CheckSize(col_count_, static_cast<std::int64_t>(RowCount()) + count);
  at = std::clamp(at, 0, RowCount());
  rows_.insert(rows_.begin() + at, count, Row{});
  NoteStructure();
}

void GridDocument::InsertCols(int at, int count) {
  if (count <= 0) return;
  CheckSize(static_cast<std::int64_t>(col_count_) + count, RowCount());
  at = std::clamp(at, 0, col_count_);
  for (Row& row : rows_) {
    // The new columns fall into this row's unstored tail, so there is nothing to shift.
    if (static_cast<int>(row.ends.size()) <= at) continue;
    // The new cells end where cell at begins and so are empty: two columns inserted at 1 into ends
    // {2, 5} give {2, 2, 2, 5}. The text itself does not change.
    row.ends.insert(row.ends.begin() + at, count, CellBegin(row.ends, at));
  }
  col_count_ += count;
  NoteStructure();
}

void GridDocument::DeleteRows(int at, int count) {
  const int r0 = std::max(at, 0);
  // Added in 64 bits so that a large count cannot overflow. A negative at uses up part of the
  // count: at -1 with count 3 deletes rows 0 and 1.
  const int r1 = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(at) + count, RowCount()));
  if (r0 >= r1) return;
  rows_.erase(rows_.begin() + r0, rows_.begin() + r1);
  NoteStructure();
}

void GridDocument::DeleteCols(int at, int count) {
  const int c0 = std::max(at, 0);
  const int c1 = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(at) + count, col_count_));
  if (c0 >= c1) return;
  for (Row& row : rows_) {
    const int stored = static_cast<int>(row.ends.size());
    if (stored <= c0) continue;
    // A row may end inside the deleted range, so only its stored part is cut.
    const int cut_end = std::min(c1, stored);
    const std::uint32_t begin = CellBegin(row.ends, c0);
    const std::uint32_t end = row.ends[cut_end - 1];
    row.text.erase(begin, end - begin);
    row.ends.erase(row.ends.begin() + c0, row.ends.begin() + cut_end);
    for (std::size_t k = c0; k < row.ends.size(); ++k) row.ends[k] -= end - begin;
    // The cut may have taken the last non-empty cell: ends {2, 2, 7} without column 2 become {2,
    // 2}, trimmed to {2}.
    TrimRow(row);
  }
  col_count_ -= c1 - c0;
  NoteStructure();
}

// --- notifications ----------------------------------------------------------------

int GridDocument::AddListener(Listener listener) {
  // Ids count up and are not reused, so removing an old id cannot hit a later listener.
  const int id = next_listener_id_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void GridDocument::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void GridDocument::BeginUpdate() { ++update_depth_; }

void GridDocument::EndUpdate() {
  // The order of the tests matters: an unmatched call stops before the depth is decremented, an
  // inner call stops after it, and an outermost call with nothing pending sends nothing.
  if (update_depth_ == 0 || --update_depth_ > 0 || !pending_) return;
  // Reset before notifying, so a listener that changes the document starts with a clean pending
  // state.
  pending_ = false;
  GridChange change = pending_change_;
  // NoteStructure records only the kind while an update is open; the size is taken here, after the
  // last change.
  if (change.kind == GridChange::Kind::Structure)
    change = {GridChange::Kind::Structure, 0, 0, col_count_, RowCount()};
  Notify(change);
}

void GridDocument::NoteCells(int col, int row, int cols, int rows) {
  const int c0 = std::max(col, 0), c1 = std::min(col + cols, col_count_);
  const int r0 = std::max(row, 0), r1 = std::min(row + rows, RowCount());
  if (c0 >= c1 || r0 >= r1) return;
  const GridChange change{GridChange::Kind::Cells, c0, r0, c1 - c0, r1 - r0};
  if (update_depth_ == 0) {
    Notify(change);
    return;
  }
  // A pending structure change absorbs later cell changes, since it already covers the whole grid.
  if (!pending_) {
    pending_ = true;
    pending_change_ = change;
  } else if (pending_change_.kind == GridChange::Kind::Cells) {
    GridChange& p = pending_change_;
    // The merged block is the smallest rectangle around both, so it can include unchanged cells:
    // columns 1 to 2 and column 5 become columns 1 to 5.
    const int u0 = std::min(p.col, c0), u1 = std::max(p.col + p.cols, c1);
    const int v0 = std::min(p.row, r0), v1 = std::max(p.row + p.rows, r1);
    p = {GridChange::Kind::Cells, u0, v0, u1 - u0, v1 - v0};
  }
}

void GridDocument::NoteStructure() {
  if (update_depth_ == 0) {
    Notify({GridChange::Kind::Structure, 0, 0, col_count_, RowCount()});
    return;
  }
  pending_ = true;
  pending_change_.kind = GridChange::Kind::Structure;
}

void GridDocument::Notify(const GridChange& change) {
  if (listeners_.empty()) return;
  // A listener may add or remove listeners; call the ones present now.
  const auto listeners = listeners_;
  // The loop runs over the copy, so a listener removed by an earlier one in this round is still
  // called, and one added waits for the next change.
  for (const auto& entry : listeners) entry.second(change);
}

}  // namespace numora
