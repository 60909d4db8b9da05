#include "core/table_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>

#include "core/atomic_file.h"
#include "platform/code_page.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

// Bytes of memory a file takes per byte on disk while it is read, decoded
// and stored in the grid (raw bytes, decoded text, UTF-16 text, the cells).
constexpr std::uint64_t kMemoryPerFileByte = 6;

std::mutex g_budget_mutex;
std::optional<std::uint64_t> g_budget;

std::uint64_t MemoryBudget() {
  {
    std::lock_guard lock(g_budget_mutex);
    if (g_budget) return *g_budget;
  }
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return UINT64_MAX;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

// The last data column (1 ..) of the row holding a non-empty text, 0 when none.
int LastUsedCol(const GridDocument& grid, int row) {
  for (int c = grid.ColCount() - 1; c >= 1; --c)
    if (!grid.IsEmpty(c, row)) return c;
  return 0;
}

bool IsBreak(char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

// Table text is written in pieces of about this many bytes.
constexpr std::size_t kPieceBytes = 1 << 20;

// Rows 1 .. last_row, columns 1 .. last_col as UTF-8 table text, handed to
// `take` piece by piece.
template <class Take>
void FormatTableUtf8(const GridDocument& grid, int last_col, int last_row, Take&& take) {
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
    }
  }
  if (!piece.empty()) take(std::string_view(piece));
}

std::string ReadFileBytes(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) throw FileError::CannotOpen(path, errno);
  std::string bytes;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error) bytes.reserve(size);
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
  if (std::ferror(f.get())) throw FileError("Read error on file \"" + path + "\"");
  return bytes;
}

// Decoded as every text file: plain ASCII (the usual table of numbers)
// widened directly, anything else through the code-page rules.
std::u16string DecodeTable(const std::string& bytes) {
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char ch) { return (ch & 0x80) == 0; });
  if (!ascii) return Utf8ToUtf16(DecodeText(bytes));
  std::u16string text(bytes.size(), u'\0');
  std::transform(bytes.begin(), bytes.end(), text.begin(), [](char ch) { return static_cast<char16_t>(ch); });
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

TableShape NormaliseTableText(std::u16string& text) {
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
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c == u'\t') {
      end_cell();
      ++col;
    } else if (c == u'\r' || c == u'\n') {
      end_cell();
      if (c == u'\n') {
        text[i] = u'\r';  // a lone LF ends the row as CR does
      } else if (i + 1 < n && text[i + 1] == u'\n') {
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

void LoadTableText(GridDocument& grid, std::u16string& text, const OpenSizing& sizing) {
  const TableShape shape = NormaliseTableText(text);
  // Checked before anything changes, so a table beyond the limits leaves the grid as it was.
  if (shape.cols >= GridDocument::kMaxColCount || shape.rows >= GridDocument::kMaxRowCount)
    throw GridSizeError("The table has more rows or columns than a grid holds");
  GridDocument::UpdateScope batch(grid);
  grid.Clear();
  if (sizing.fit == OpenSizing::Fit::ToData) {
    grid.Resize(std::max(shape.cols, sizing.min_cols) + 1, std::max(shape.rows, sizing.min_rows) + 1);
  } else {
    grid.Resize(std::max(grid.ColCount(), std::max(shape.cols, sizing.min_cols) + 1),
                std::max(grid.RowCount(), std::max(shape.rows, sizing.min_rows) + 1));
  }
  // Pasted in pieces of whole rows, so the rows' cell lists stay small.
  constexpr int kRowsPerPiece = 4096;
  const std::u16string_view all(text);
  std::size_t start = 0;
  int row = 1;
  while (start < all.size() && row <= shape.rows) {
    std::size_t end = start;
    int rows = 0;
    while (end < all.size() && rows < kRowsPerPiece) {
      const std::size_t cr = all.find(u'\r', end);
      if (cr == std::u16string_view::npos) {
        end = all.size();
        break;
      }
      end = cr + 1;
      if (end < all.size() && all[end] == u'\n') ++end;
      ++rows;
    }
    grid.PasteTransferText(1, row, all.substr(start, end - start));
    start = end;
    row += rows;
  }
}

TableTooLargeError::TableTooLargeError(const std::string& path)
    : FileError("文件太大，无法打开，表格没有改变：" + path) {}

std::u16string ReadTableFile(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > MemoryBudget() / kMemoryPerFileByte) throw TableTooLargeError(path);
  try {
    return DecodeTable(ReadFileBytes(path));
  } catch (const std::bad_alloc&) {
    throw TableTooLargeError(path);
  } catch (const std::length_error&) {
    throw TableTooLargeError(path);
  }
}

void OpenTableFile(GridDocument& grid, const std::string& path, const OpenSizing& sizing) {
  std::u16string text = ReadTableFile(path);
  try {
    LoadTableText(grid, text, sizing);
  } catch (const GridSizeError&) {
    throw TableTooLargeError(path);
  }
}

std::string TableFileBytes(const GridDocument& grid) {
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Save);
  std::string text;
  FormatTableUtf8(grid, extent.last_col, extent.last_row, [&](std::string_view piece) { text += piece; });
  return EncodeText(text);
}

void SaveTableFile(const GridDocument& grid, const std::string& path) {
  // Another code page needs the whole text: it is written as UTF-8 when the
  // code page cannot hold all of it.
  if (SystemCodePage() != "UTF-8") return WriteFileAtomically(path, TableFileBytes(grid));
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Save);
  AtomicFileWriter file(path);
  FormatTableUtf8(grid, extent.last_col, extent.last_row, [&](std::string_view piece) { file.Write(piece); });
  file.Commit();
}

void SetTableMemoryBudget(std::optional<std::uint64_t> bytes) {
  std::lock_guard lock(g_budget_mutex);
  g_budget = bytes;
}

}  // namespace numora
