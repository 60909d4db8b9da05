// The cell store behind every grid window. Qt-free.
//
// Cells are addressed (column, row) with row 0 and column 0 as real cells: the
// grid shows them as its fixed header. ColCount() and RowCount() count them,
// so a grid of 20 data columns by 40 data rows has ColCount 21, RowCount 41.
//
// Storage is compact: each row is one UTF-16 buffer holding its cell texts end
// to end plus the end offset of each cell; trailing empty cells are not stored
// and an empty row costs no allocation.
//
// Cells outside the grid read as empty text; writes outside are ignored,
// unless a block write or paste is asked to grow the grid (Grow::Yes).
//
// The grid holds at most kMaxColCount columns and kMaxRowCount rows. Asking
// for more by Resize or Insert throws GridSizeError and changes nothing (an
// allocation that size would take the machine's memory down); growing by a
// write or paste stops at the limits and drops what falls beyond.
//
// Every changing call notifies the listeners once when it is done. Between
// BeginUpdate() and the matching EndUpdate() the notifications are held and
// merged into one, sent by the outermost EndUpdate().
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/large_blocks.h"
#include "platform/utf16_convert.h"

namespace numora {

// A rectangular block of cell texts, row-major, indexed from 0.
template <class Text>
struct BasicTextBlock {
  int rows = 0;
  int cols = 0;
  std::vector<Text> cells;  // rows * cols texts

  BasicTextBlock() = default;
  BasicTextBlock(int row_count, int col_count)
      : rows(row_count), cols(col_count), cells(static_cast<std::size_t>(row_count) * col_count) {}

  Text& at(int row, int col) { return cells[static_cast<std::size_t>(row) * cols + col]; }
  const Text& at(int row, int col) const { return cells[static_cast<std::size_t>(row) * cols + col]; }
};

using TextBlock = BasicTextBlock<std::string>;       // UTF-8 texts
using TextBlock16 = BasicTextBlock<std::u16string>;  // UTF-16 texts

// Raised when a size beyond the grid's limits is asked for; what() is the
// message a command shows.
class GridSizeError : public std::length_error {
 public:
  using std::length_error::length_error;
};

// What a notification says changed.
struct GridChange {
  enum class Kind {
    Cells,      // only texts of the block below changed; the size is the same
    Structure,  // rows or columns were inserted, deleted or the size changed
  };
  Kind kind = Kind::Cells;
  // For Cells: the changed block (columns col .. col + cols - 1, rows row ..
  // row + rows - 1). For Structure: the whole grid after the change.
  int col = 0;
  int row = 0;
  int cols = 0;
  int rows = 0;
};

class GridDocument {
 public:
  using Listener = std::function<void(const GridChange&)>;
  enum class Grow { No, Yes };

  static constexpr int kDefaultColCount = 21;
  static constexpr int kDefaultRowCount = 41;
  static constexpr int kMaxColCount = 1'000'000;
  static constexpr int kMaxRowCount = 5'000'000;

  explicit GridDocument(int col_count = kDefaultColCount, int row_count = kDefaultRowCount);
  GridDocument(const GridDocument&) = delete;
  GridDocument& operator=(const GridDocument&) = delete;

  int ColCount() const { return col_count_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  bool Contains(int col, int row) const;

  // --- single cells -------------------------------------------------------
  // The text as stored; valid until the next change of the document.
  std::u16string_view CellView(int col, int row) const;
  std::u16string Cell16(int col, int row) const { return std::u16string(CellView(col, row)); }
  std::string Cell(int col, int row) const;  // UTF-8
  bool IsEmpty(int col, int row) const { return CellView(col, row).empty(); }
  // Cells 0 .. StoredCols(row) - 1 of the row may hold text; every cell from
  // there on is empty. A scan for texts visits only these (0 outside the grid).
  int StoredCols(int row) const;

  void SetCell(int col, int row, std::string_view utf8);
  void SetCell(int col, int row, std::u16string_view text);

  // --- blocks ---------------------------------------------------------------
  // Texts of columns col .. col + cols - 1, rows row .. row + rows - 1; cells
  // outside the grid come back empty.
  TextBlock ReadBlock(int col, int row, int cols, int rows) const;
  TextBlock16 ReadBlock16(int col, int row, int cols, int rows) const;

  // Writes the block with its first cell at (col, row). Cells falling outside
  // are dropped, or with Grow::Yes the grid grows to hold them.
  void WriteBlock(int col, int row, const TextBlock& block, Grow grow = Grow::No);
  void WriteBlock(int col, int row, const TextBlock16& block, Grow grow = Grow::No);

  // Empties the cells of the block (the part inside the grid).
  void ClearBlock(int col, int row, int cols, int rows);
  // Empties every cell; the size stays.
  void Clear();

  // --- grid transfer text (clipboard and table files) ----------------------
  // Each row's texts joined with TAB, CR LF after every row, the last included.
  std::u16string TransferText(int col, int row, int cols, int rows) const;
  // Writes transfer text with its first cell at (col, row): TAB ends a cell;
  // CR LF, CR and LF each end a row (text from other programs, the Linux
  // clipboard's LF included, as table files are read); a final non-empty
  // piece without terminator is the last cell. Only the cells present in the
  // text are written. Returns the columns and rows the text spans.
  std::pair<int, int> PasteTransferText(int col, int row, std::u16string_view text, Grow grow = Grow::No);
  // The columns and rows PasteTransferText would write, counted without
  // writing (wide, so a text beyond every grid still counts right).
  static std::pair<std::int64_t, std::int64_t> TransferTextSpan(std::u16string_view text);

  // --- size, rows, columns -------------------------------------------------
  // Shrinking drops the cells beyond the new size. Negative counts count as 0.
  // More than the limits throws GridSizeError.
  void Resize(int col_count, int row_count);
  void SetColCount(int col_count) { Resize(col_count, RowCount()); }
  void SetRowCount(int row_count) { Resize(ColCount(), row_count); }

  // Inserts count empty rows (columns) before row (column) at; an at beyond
  // the last appends. count <= 0 does nothing.
  void InsertRows(int at, int count);
  void InsertCols(int at, int count);
  // Deletes the rows (columns) at .. at + count - 1 that exist.
  void DeleteRows(int at, int count);
  void DeleteCols(int at, int count);

  // Exchanges the cells and size with the other document (a grid filled
  // aside, so that work cancelled half-way leaves this one as it was). The
  // listeners stay with their documents and are told of the change.
  void Swap(GridDocument& other);

  // --- notifications --------------------------------------------------------
  // Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);

  void BeginUpdate();
  void EndUpdate();

  // BeginUpdate() for the lifetime of the scope.
  class UpdateScope {
   public:
    explicit UpdateScope(GridDocument& document) : document_(document) { document_.BeginUpdate(); }
    ~UpdateScope() { document_.EndUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

   private:
    GridDocument& document_;
  };

 private:
  // One row: the texts of cells 0 .. ends.size() - 1 end to end; cell k is
  // text[ends[k - 1] .. ends[k]) with ends[-1] = 0. Cells past ends.size()
  // are empty and the last stored cell is never empty.
  struct Row {
    std::u16string text;
    std::vector<std::uint32_t> ends;
  };

  static std::u16string_view RowCell(const Row& row, int col);
  static void SetRowCell(Row& row, int col, std::u16string_view text);
  static void TrimRow(Row& row);
  static void TruncateRow(Row& row, int col_count);

  template <class Block, class Convert>
  Block ReadBlockImpl(int col, int row, int cols, int rows, Convert convert) const;
  template <class Text>
  void WriteBlockImpl(int col, int row, const BasicTextBlock<Text>& block, Grow grow);
  void GrowTo(std::int64_t col_count, std::int64_t row_count);
  static void CheckSize(std::int64_t col_count, std::int64_t row_count);

  void NoteCells(int col, int row, int cols, int rows);
  void NoteStructure();
  void Notify(const GridChange& change);

  int col_count_ = 0;
  std::vector<Row, LargeAllocator<Row>> rows_;  // 200,000 rows are 11 MB

  std::vector<std::pair<int, Listener>> listeners_;
  int next_listener_id_ = 1;
  int update_depth_ = 0;
  bool pending_ = false;
  GridChange pending_change_;
};

}  // namespace numora
