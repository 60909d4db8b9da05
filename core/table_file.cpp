#include "core/table_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

// Bytes of memory a file takes per byte on disk while it is read, decoded
// and stored in the grid (raw bytes, decoded text, UTF-16 text, the cells).
constexpr std::uint64_t kMemoryPerFileByte = 6;

std::mutex g_budget_mutex;
std::optional<std::uint64_t> g_budget;

// The memory the system can give now without swapping: "MemAvailable" of
// /proc/meminfo (free memory plus what the page cache gives back), not the
// machine's total.
std::uint64_t AvailableMemory() {
  if (FILE* info = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    unsigned long long kib = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, info))
      found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
    std::fclose(info);
    if (found) return static_cast<std::uint64_t>(kib) * 1024;
  }
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return UINT64_MAX;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

std::uint64_t MemoryBudget() {
  {
    std::lock_guard lock(g_budget_mutex);
    if (g_budget) return *g_budget;
  }
  return AvailableMemory();
}

// The last data column (1 ..) of the row holding a non-empty text, 0 when none.
int LastUsedCol(const GridDocument& grid, int row) {
  for (int c = grid.ColCount() - 1; c >= 1; --c)
    if (!grid.IsEmpty(c, row)) return c;
  return 0;
}

bool IsBreak(char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

// Tells the progress of one stage of the work, which runs from `from` to
// `to` of the whole; throws TableFileCancelled when the answer is to stop.
class Meter {
 public:
  explicit Meter(const TableProgress& report) : report_(report) {}

  void At(double from, double to, std::uint64_t done, std::uint64_t total) const {
    if (!report_) return;
    const double part = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    if (!report_(from + (to - from) * std::min(part, 1.0))) throw TableFileCancelled();
  }

 private:
  const TableProgress& report_;
};

// The stages of an open, as parts of the whole.
constexpr double kReadEnd = 0.4, kDecodeEnd = 0.5, kSplitEnd = 0.6;

// Table text is written in pieces of about this many bytes.
constexpr std::size_t kPieceBytes = 1 << 20;

// Rows 1 .. last_row, columns 1 .. last_col as UTF-8 table text, handed to
// `take` piece by piece.
template <class Take>
void FormatTableUtf8(const GridDocument& grid, int last_col, int last_row, Take&& take, const Meter& meter) {
  std::string piece;
  piece.reserve(kPieceBytes + 4096);
  for (int r = 1; r <= last_row; ++r) {
    for (int c = 1; c <= last_col; ++c) {
      if (c > 1) piece.push_back('\t');
      AppendCellText(grid.CellView(c, r), piece);
    }
    piece += "\r\n";
    if (piece.size() >= kPieceBytes) {
      take(std::string_view(piece));
      piece.clear();
      meter.At(0.0, 1.0, r, last_row);
    }
  }
  if (!piece.empty()) take(std::string_view(piece));
}

// A table file's bytes, read whole (no memory map: a file another program
// shortens meanwhile gives the read error, not a signal); writable, as the
// loader splits the text in place. A NUL byte in any block refuses the file.
class FileBytes {
 public:
  FileBytes(const std::string& path, const Meter& meter)
      : bytes_(ReadFileBytes(path, [&](std::string_view block, std::uint64_t done, std::uint64_t size) {
          if (block.find('\0') != std::string_view::npos) throw NotATextFileError(path);
          meter.At(0.0, kReadEnd, done, size);
        })) {}

  char* Data() { return bytes_.data(); }
  std::size_t Size() const { return bytes_.size(); }
  std::string_view View() const { return bytes_; }

 private:
  std::string bytes_;
};

// Decoded as every text file: plain ASCII widened directly, anything else
// through the code-page rules.
std::u16string DecodeTable(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x80) return Utf8ToUtf16(DecodeText(bytes));
    text[i] = byte;
  }
  return text;
}

}  // namespace

void AppendCellText(std::u16string_view cell, std::string& out) {
  const bool ascii = std::all_of(cell.begin(), cell.end(), [](char16_t ch) { return ch < 0x80; });
  if (ascii) {
    for (const char16_t ch : cell) out.push_back(IsBreak(ch) ? ' ' : static_cast<char>(ch));
    return;
  }
  const std::size_t start = out.size();
  out += Utf16ToUtf8(cell);
  // TAB, CR and LF are single bytes in UTF-8, never part of another character.
  std::replace_if(
      out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
      [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
}

UsedExtent FindUsedExtent(const GridDocument& grid, ExtentPurpose purpose) {
  UsedExtent extent;
  for (int r = 1; r < grid.RowCount(); ++r) {
    const int c = LastUsedCol(grid, r);
    if (c == 0) continue;
    extent.found = true;
    extent.last_row = r;
    extent.last_col = std::max(extent.last_col, c);
  }
  if (!extent.found && purpose == ExtentPurpose::Save) {
    extent.last_col = std::max(grid.ColCount() - 1, 0);
    extent.last_row = std::max(grid.RowCount() - 1, 0);
  }
  return extent;
}

std::u16string TableText(const GridDocument& grid, int last_col, int last_row) {
  std::u16string text;
  if (last_row <= 0) return text;
  std::size_t length = 0;
  for (int r = 1; r <= last_row; ++r) {
    for (int c = 1; c <= last_col; ++c) length += grid.CellView(c, r).size() + 1;
    length += 2;
  }
  text.reserve(length);
  for (int r = 1; r <= last_row; ++r) {
    for (int c = 1; c <= last_col; ++c) {
      if (c > 1) text.push_back(u'\t');
      const std::u16string_view cell = grid.CellView(c, r);
      const std::size_t start = text.size();
      text.append(cell);
      for (std::size_t k = start; k < text.size(); ++k)
        if (IsBreak(text[k])) text[k] = u' ';
    }
    text.append(u"\r\n");
  }
  return text;
}

namespace {

// Table text of either width: UTF-16, or plain ASCII bytes.
template <class Char, class Poll>
TableShape NormaliseText(Char* text, std::size_t n, Poll&& poll) {
  TableShape shape;
  // Counted wide: a text of more lines or cells than an int holds still gives
  // an extent beyond every grid limit.
  std::int64_t row = 1, col = 1;
  bool cell_used = false;
  auto end_cell = [&] {
    if (cell_used) {
      shape.rows =
          static_cast<int>(std::max<std::int64_t>(shape.rows, std::min<std::int64_t>(row, INT32_MAX)));
      shape.cols =
          static_cast<int>(std::max<std::int64_t>(shape.cols, std::min<std::int64_t>(col, INT32_MAX)));
    }
    cell_used = false;
  };
  constexpr std::size_t kPollChars = std::size_t{1} << 22;
  std::size_t next_poll = kPollChars;
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= next_poll) {
      poll(i, n);
      next_poll = i + kPollChars;
    }
    const Char c = text[i];
    if (c == Char('\t')) {
      end_cell();
      ++col;
    } else if (c == Char('\r') || c == Char('\n')) {
      end_cell();
      if (c == Char('\n')) {
        text[i] = Char('\r');  // a lone LF ends the row as CR does
      } else if (i + 1 < n && text[i + 1] == Char('\n')) {
        ++i;  // CR LF
      }
      ++row;
      col = 1;
    } else {
      cell_used = true;
    }
  }
  end_cell();
  return shape;
}

// Tables up to this many columns are written through a reused block of cell
// texts (no allocation per cell, each row built once at its size); wider
// ones are pasted as transfer text.
constexpr int kBlockCols = 1024;

// Writes the rows of `piece` (whole rows of normalised table text) with the
// first at `row`, through `block` (kept between pieces, so its texts keep
// their capacity).
template <class Char>
void WriteRows(GridDocument& grid, int row, std::basic_string_view<Char> piece, int cols,
               TextBlock16& block) {
  if (cols > kBlockCols) {
    const std::u16string wide(piece.begin(), piece.end());
    grid.PasteTransferText(1, row, wide);
    return;
  }
  int rows = 0;
  for (std::size_t k = 0; k < piece.size(); ++k) rows += piece[k] == Char('\r');
  if (!piece.empty() && piece.back() != Char('\r') && piece.back() != Char('\n')) ++rows;
  if (block.rows != rows || block.cols != cols) {
    block.rows = rows;
    block.cols = cols;
    block.cells.resize(static_cast<std::size_t>(rows) * cols);
  }
  int i = 0, j = 0;
  std::size_t start = 0;
  auto end_cell = [&](std::size_t end) {
    if (j < cols) block.at(i, j).assign(piece.begin() + start, piece.begin() + end);
    ++j;
  };
  auto end_row = [&] {
    for (; j < cols; ++j) block.at(i, j).clear();
    ++i;
    j = 0;
  };
  for (std::size_t k = 0; k < piece.size(); ++k) {
    const Char c = piece[k];
    if (c == Char('\t')) {
      end_cell(k);
      start = k + 1;
    } else if (c == Char('\r')) {
      end_cell(k);
      end_row();
      if (k + 1 < piece.size() && piece[k + 1] == Char('\n')) ++k;
      start = k + 1;
    }
  }
  if (start < piece.size()) {
    end_cell(piece.size());
    end_row();
  }
  grid.WriteBlock(1, row, block);
}

template <class Char>
void LoadText(GridDocument& grid, Char* text, std::size_t n, const OpenSizing& sizing, const Meter& meter) {
  const TableShape shape =
      NormaliseText(text, n, [&](std::size_t i, std::size_t all) { meter.At(kDecodeEnd, kSplitEnd, i, all); });
  // Checked before anything changes, so a table beyond the limits leaves the grid as it was.
  if (shape.cols >= GridDocument::kMaxColCount || shape.rows >= GridDocument::kMaxRowCount)
    throw GridSizeError("The table has more rows or columns than a grid holds");
  // Built aside and swapped in whole, so a cancelled open leaves the grid as
  // it was. Every cell of the new table is empty at first, headers included.
  int cols = std::max(shape.cols, sizing.min_cols) + 1, rows = std::max(shape.rows, sizing.min_rows) + 1;
  if (sizing.fit == OpenSizing::Fit::GrowOnly) {
    cols = std::max(grid.ColCount(), cols);
    rows = std::max(grid.RowCount(), rows);
  }
  GridDocument table(cols, rows);
  // Written in pieces of whole rows, so the cell texts on the way stay few.
  constexpr int kRowsPerPiece = 4096;
  const std::basic_string_view<Char> all(text, n);
  TextBlock16 block;
  std::size_t start = 0;
  int row = 1;
  while (start < all.size() && row <= shape.rows) {
    meter.At(kSplitEnd, 1.0, start, all.size());
    std::size_t end = start;
    int rows_read = 0;
    while (end < all.size() && rows_read < kRowsPerPiece) {
      const std::size_t cr = all.find(Char('\r'), end);
      if (cr == std::basic_string_view<Char>::npos) {
        end = all.size();
        break;
      }
      end = cr + 1;
      if (end < all.size() && all[end] == Char('\n')) ++end;
      ++rows_read;
    }
    WriteRows(table, row, all.substr(start, end - start), shape.cols, block);
    start = end;
    row += rows_read;
  }
  meter.At(kSplitEnd, 1.0, 1, 1);  // the last chance to cancel
  grid.Swap(table);
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char ch) { return (ch & 0x80) == 0; });
}

}  // namespace

TableShape NormaliseTableText(std::u16string& text) {
  return NormaliseText(text.data(), text.size(), [](std::size_t, std::size_t) {});
}

void LoadTableText(GridDocument& grid, std::u16string& text, const OpenSizing& sizing) {
  const TableProgress none;
  LoadText(grid, text.data(), text.size(), sizing, Meter(none));
}

TableTooLargeError::TableTooLargeError(const std::string& path)
    : FileError("文件太大，无法打开，表格没有改变：" + path) {}

NotATextFileError::NotATextFileError(const std::string& path)
    : FileError("文件含有零字节，不是文本文件，无法打开，表格没有改变：" + path) {}

TableFileCancelled::TableFileCancelled() : std::runtime_error("cancelled") {}

namespace {

// The mapped file, after the size check; bad_alloc and length_error become
// TableTooLargeError.
template <class Use>
auto WithFileBytes(const std::string& path, const Meter& meter, Use&& use) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && (size > kMaxTableFileBytes || size > MemoryBudget() / kMemoryPerFileByte))
    throw TableTooLargeError(path);
  try {
    FileBytes file(path, meter);
    return use(file);
  } catch (const std::bad_alloc&) {
    throw TableTooLargeError(path);
  } catch (const std::length_error&) {
    throw TableTooLargeError(path);
  }
}

}  // namespace

std::u16string ReadTableFile(const std::string& path) {
  const TableProgress none;
  return WithFileBytes(path, Meter(none), [](FileBytes& file) { return DecodeTable(file.View()); });
}

void OpenTableFile(GridDocument& grid, const std::string& path, const OpenSizing& sizing,
                   const TableProgress& progress) {
  const Meter meter(progress);
  try {
    // Plain ASCII (the usual table of numbers) is read as it stands, without
    // a decoded copy; anything else is decoded by the code-page rules.
    WithFileBytes(path, meter, [&](FileBytes& file) {
      if (IsAscii(file.View())) return LoadText(grid, file.Data(), file.Size(), sizing, meter);
      meter.At(kReadEnd, kDecodeEnd, 0, 1);
      std::u16string text = Utf8ToUtf16(DecodeText(file.View()));
      meter.At(kReadEnd, kDecodeEnd, 1, 1);
      LoadText(grid, text.data(), text.size(), sizing, meter);
    });
  } catch (const GridSizeError&) {
    throw TableTooLargeError(path);
  }
}

std::string TableFileBytes(const GridDocument& grid) {
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Save);
  std::string text;
  const TableProgress none;
  FormatTableUtf8(
      grid, extent.last_col, extent.last_row, [&](std::string_view piece) { text += piece; }, Meter(none));
  return EncodeText(text);
}

void SaveTableFile(const GridDocument& grid, const std::string& path, const TableProgress& progress) {
  const Meter meter(progress);
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Save);
  // Another code page needs the whole text: it is written as UTF-8 when the
  // code page cannot hold all of it.
  if (SystemCodePage() != "UTF-8") {
    std::string text;
    FormatTableUtf8(
        grid, extent.last_col, extent.last_row, [&](std::string_view piece) { text += piece; }, meter);
    return WriteFileAtomically(path, EncodeText(text));
  }
  // A cancel thrown while writing leaves the previous file: the writer is
  // destroyed uncommitted.
  WriteUtf8TextAtomically(
      path, [&](auto&& take) { FormatTableUtf8(grid, extent.last_col, extent.last_row, take, meter); });
}

void SetTableMemoryBudget(std::optional<std::uint64_t> bytes) {
  std::lock_guard lock(g_budget_mutex);
  g_budget = bytes;
}

}  // namespace numora
