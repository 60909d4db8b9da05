/*
 * Prints a block of the grid as ruled cells, page by page. The dragged corners are first settled
 * into an area, the area is copied into a sheet of texts and sizes, and painting splits that sheet
 * into pages and draws them, so the grid is not read again once the sheet is built. Sizes stay in
 * screen pixels until painting scales them to the printer.
 */
#include "core/grid_printing.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <mutex>
#include <utility>

#include "core/table_file.h"

namespace numora {

namespace {

// Sheet sizes are screen pixels at this resolution.
constexpr double kScreenDpi = 96.0;

std::mutex g_check_mutex;
std::function<bool()> g_printer_check;

int FirstUsedRow(const GridDocument& grid) {
  for (int r = 1; r < grid.RowCount(); ++r)
    for (int c = 1; c < grid.ColCount(); ++c)
      if (!grid.IsEmpty(c, r)) return r;
  return 1;
}

// Each row visited is searched only left of the best column so far: a hit in column 5 of row 1
// limits row 2 to columns 1 to 4. Zero means nothing found yet, and a hit in column 1 ends the
// search because nothing can beat it.
int FirstUsedCol(const GridDocument& grid) {
  int first = 0;
  for (int r = 1; r < grid.RowCount(); ++r) {
    const int limit = first == 0 ? grid.ColCount() : first;
    for (int c = 1; c < limit; ++c) {
      if (!grid.IsEmpty(c, r)) {
        first = c;
        break;
      }
    }
    if (first == 1) break;
  }
  return first == 0 ? 1 : first;
}

// Consecutive runs of sizes that fit in `room` (at least one item each).
std::vector<std::pair<int, int>> Bands(const std::vector<double>& sizes, double room) {
  std::vector<std::pair<int, int>> bands;
  const int n = static_cast<int>(sizes.size());
  int first = 0;
  while (first < n) {
    int last = first;
    // The first size is taken without a test, so an oversized item gets a band of its own and the
    // loop still advances. Five sizes of 24 in a room of 100 give (0, 3) and (4, 4), since 96 fits
    // and 120 does not.
    double used = sizes[first];
    while (last + 1 < n && used + sizes[last + 1] <= room) used += sizes[++last];
    bands.emplace_back(first, last);
    first = last + 1;
  }
  return bands;
}

}  // namespace

PrintArea PrintBlock(const GridDocument& grid, std::int32_t& row1, std::int32_t& col1, std::int32_t& row2,
                     std::int32_t& col2) {
  if (row2 < row1) std::swap(row1, row2);
  if (col2 < col1) std::swap(col1, col2);
  if (row2 > row1 || col2 > col1) return {row1, col1, row2, col2};
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Save);
  return {FirstUsedRow(grid), FirstUsedCol(grid), extent.last_row, extent.last_col};
}

PrintSheet BuildPrintSheet(const GridDocument& grid, const PrintArea& area,
                           const std::function<int(int)>& col_width, int row_height, int font_point_size) {
  PrintSheet sheet;
  // Reversed corners would give negative counts, which reserve would turn into a huge size.
  sheet.rows = std::max(area.Rows(), 0);
  sheet.cols = std::max(area.Cols(), 0);
  TextBlock16 block = grid.ReadBlock16(area.col1, area.row1, sheet.cols, sheet.rows);
  sheet.cells = std::move(block.cells);
  sheet.col_widths.reserve(sheet.cols);
  // The sheet counts columns from 0 but col_width takes grid columns: with area.col1 at 3, sheet
  // column 2 gets the width of grid column 5.
  for (int g = 0; g < sheet.cols; ++g) sheet.col_widths.push_back(col_width(area.col1 + g));
  sheet.row_height = row_height;
  sheet.font_point_size = font_point_size;
  return sheet;
}

std::vector<SheetPage> PlanPages(const PrintSheet& sheet, double page_width, double page_height) {
  std::vector<SheetPage> pages;
  if (sheet.rows <= 0 || sheet.cols <= 0) return pages;
  const std::vector<double> heights(sheet.rows, sheet.row_height);
  const std::vector<double> widths(sheet.col_widths.begin(), sheet.col_widths.end());
  const auto row_bands = Bands(heights, page_height);
  for (const auto& [c0, c1] : Bands(widths, page_width))
    for (const auto& [r0, r1] : row_bands) pages.push_back({r0, r1, c0, c1});
  return pages;
}

void PaintSheet(const PrintSheet& sheet, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // At 300 dpi the scale is 3.125, so a 24-pixel row is 75 device pixels high. The page size is
  // divided by the same factor so that PlanPages compares screen pixels with screen pixels.
  const double scale = printer.resolution() / kScreenDpi;
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  const auto pages = PlanPages(sheet, page.width() / scale, page.height() / scale);

  QFont font = painter.font();
  font.setPointSize(std::max(sheet.font_point_size, 1));
  painter.setFont(font);
  painter.setPen(QPen(Qt::black, 0));
  bool first = true;
  for (const SheetPage& p : pages) {
    // begin() has already opened the first page, so a break before it would put out a blank one.
    if (!first) printer.newPage();
    first = false;
    double y = 0;
    for (int r = p.row_first; r <= p.row_last; ++r) {
      double x = 0;
      const double h = sheet.row_height * scale;
      for (int c = p.col_first; c <= p.col_last; ++c) {
        const double w = sheet.col_widths[c] * scale;
        const QRectF cell(x, y, w, h);
        painter.drawRect(cell);
        const std::u16string& text = sheet.At(r, c);
        if (!text.empty()) {
          painter.drawText(
              cell, Qt::AlignCenter,
              QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
        }
        x += w;
      }
      y += h;
    }
  }
  painter.end();
}

bool PrinterAvailable() {
  std::function<bool()> check;
  {
    // The check is copied under the lock and called outside it, so it may itself call
    // SetPrinterCheck without a deadlock.
    std::lock_guard lock(g_check_mutex);
    check = g_printer_check;
  }
  if (check) return check();
  // An installed printer, or the PDF file printer the print support always has.
  return QPrinter().isValid();
}

void SetPrinterCheck(std::function<bool()> check) {
  std::lock_guard lock(g_check_mutex);
  g_printer_check = std::move(check);
}

}  // namespace numora
