/*
 * Gives the main window's commands what they share: the selection corners, the status texts, the
 * start time and one report of each kind. A command takes its block from the grid's selection or
 * the mouse corners, reads the cells as numbers into 1-based arrays, puts its work between a Begin
 * call and EndComputing, then fills a report and shows it. The cell readers convert to long double
 * first and narrow afterwards. Windows and the presenter are plain pointers, not owned here.
 */
#include "core/workbench.h"

#include <cmath>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "core/command_registry.h"
#include "core/main_menu_table.h"
#include "core/numeric/format_result.h"
#include "core/report_numbers.h"
#include "platform/clock.h"
#include "platform/command_runner.h"
#include "platform/grid_document.h"
#include "platform/number_text.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

// The elapsed seconds as the status bar shows them: four significant digits,
// whole seconds from 1000 s on ("7.921E-6", "0.1235", "2.5", "12346").
std::string ElapsedText(double seconds) {
  // Zero, a negative time (a clock set back) and NaN show as 0; infinity goes to GeneralText as it
  // is.
  if (!(seconds > 0) || !std::isfinite(seconds)) return GeneralText(seconds > 0 ? seconds : 0.0);
  if (seconds >= 1000) return GeneralText(std::nearbyint(seconds));
  char text[32];
  // One digit before the point and three after make four significant digits; 2.5 goes through
  // "2.500e+00" and 999.96 through "1.000e+03".
  std::snprintf(text, sizeof text, "%.3e", seconds);
  return GeneralText(static_cast<double>(StrToFloat(text)));
}

constexpr std::array<std::string_view, StatusPanels::kCount> kFixedLabels{
    "项目：", "", " 工作状态：", "", "计算所用时间(s)：", "", "计算说明：", ""};

// Cell (col, row) in the precision of T: 80-bit, 64-bit or 32-bit.
template <class T>
T CellAs(const Workbench& wb, int col, int row) {
  if constexpr (std::is_same_v<T, long double>)
    return wb.Value(col, row);
  else if constexpr (std::is_same_v<T, double>)
    return wb.ValueDouble(col, row);
  else
    return wb.ValueSingle(col, row);
}

// Copies the block so that m[i][j] is its cell (i, j). Index 0 uses up one of the spare places, so
// spare must be at least 1: a 3 x 4 block with spare 2 gives 5 x 6 elements, the last cell in
// m[3][4].
template <class Matrix>
Matrix ReadInto(const Workbench& wb, const Block& b, int spare) {
  const int rows = std::max(b.Rows(), 0), cols = std::max(b.Cols(), 0);
  Matrix m;
  m.SetLength(static_cast<std::size_t>(rows + spare), static_cast<std::size_t>(cols + spare));
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      const GridCell c = b.CellAt(i, j);
      m[i][j] = CellAs<std::remove_reference_t<decltype(m[0][0])>>(wb, c.col, c.row);
    }
  return m;
}

// Element 0 has a place of its own here, so spare may be 0. A 2 x 3 block with spare 2 gives 9
// elements, and its cell (2, 1) lands in v[4].
template <class Vector>
Vector PoolInto(const Workbench& wb, const Block& b, int spare) {
  const int rows = std::max(b.Rows(), 0), cols = std::max(b.Cols(), 0);
  Vector v(static_cast<std::size_t>(rows) * cols + 1 + spare);
  std::size_t k = 0;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      const GridCell c = b.CellAt(i, j);
      v[++k] = CellAs<typename Vector::value_type>(wb, c.col, c.row);
    }
  return v;
}

template <class Vector>
Vector ColumnInto(const Workbench& wb, const Block& b, int j, int spare) {
  const int rows = std::max(b.Rows(), 0);
  Vector v(static_cast<std::size_t>(rows) + 1 + spare);
  for (int i = 1; i <= rows; ++i) {
    const GridCell c = b.CellAt(i, j);
    v[i] = CellAs<typename Vector::value_type>(wb, c.col, c.row);
  }
  return v;
}

}  // namespace

long double CellValue(std::string_view text) {
  if (text.empty()) return 0;
  return StrToFloat(text);
}

double CellDouble(std::string_view text) { return text.empty() ? 0.0 : StrToDouble(text); }

StatusPanels::StatusPanels() {
  for (int i = 0; i < kCount; ++i) texts_[i] = std::string(kFixedLabels[i]);
}

// A bad panel number throws std::out_of_range before anything changes, and the listener is not
// called.
void StatusPanels::Set(int panel, std::string_view text) {
  texts_.at(panel) = std::string(text);
  if (listener_) listener_(panel, texts_[panel]);
}

Workbench::Workbench(GridDocument& document, GridReadings& readings)
    : document_(document), readings_(readings) {}

Workbench::~Workbench() = default;

void Workbench::VqGrid1MouseDown(GridCell start) {
  SelCol1 = start.col;
  SelRow1 = start.row;
}

// Corner 2 is stored first so that the hook sees both corners. PendingSelectionMode is not reset
// here: while it stays within 1..8, the next mouse up runs the hook again.
void Workbench::VqGrid1MouseUp(GridCell end) {
  SelCol2 = end.col;
  SelRow2 = end.row;
  if (PendingSelectionMode >= 1 && PendingSelectionMode <= 8 && CompletePendingSelection)
    RunCommand([this] { CompletePendingSelection(*this); });
}

// Overwrites the corners the mouse handlers left. A rectangle with Left 2, Top 3, Right 5, Bottom
// 4 becomes row 3, columns 2 to 4.
Block Workbench::SelectBlock() {
  const Block b = Block::Of(readings_.SelectionRect()).Ordered();
  SelRow1 = b.row1;
  SelCol1 = b.col1;
  SelRow2 = b.row2;
  SelCol2 = b.col2;
  return b;
}

// Expects ordered corners, since the test adds the two counts: 1 x 1 gives 2 and is refused, 1 x 2
// gives 3 and passes, but a block dragged upwards may add up to less than 3 with several cells in
// it.
bool Workbench::CheckSeveralCells(const Block& block) {
  if (!block.IsSingleCell()) return true;
  Ui().ShowMessage(kNoSelectionMessage);
  return false;
}

std::optional<Block> Workbench::SelectSeveralCells() {
  const Block b = SelectBlock();
  if (!CheckSeveralCells(b)) return std::nullopt;
  return b;
}

Block Workbench::OrderMouseCorners() {
  const Block b = MouseCorners().Ordered();
  SelRow1 = b.row1;
  SelCol1 = b.col1;
  SelRow2 = b.row2;
  SelCol2 = b.col2;
  return b;
}

long double Workbench::Value(int col, int row) const {
  const std::u16string_view view = document_.CellView(col, row);
  if (view.empty()) return 0;
  // Numbers are ASCII; anything else is converted as UTF-8 so the error
  // message shows the text as typed.
  char buf[64];
  // Up to 63 characters are narrowed on the stack; a longer text, or one that is not ASCII, is
  // fetched as UTF-8 below.
  if (view.size() < sizeof buf) {
    bool ascii = true;
    for (std::size_t i = 0; i < view.size(); ++i) {
      if (view[i] >= 0x80) {
        ascii = false;
        break;
      }
      buf[i] = static_cast<char>(view[i]);
    }
    if (ascii) return CellValue(std::string_view(buf, view.size()));
  }
  return CellValue(document_.Cell(col, row));
}

// The test catches what narrowing loses: 1e400 turns into infinity, and 1e-400 into 0 although the
// value is not 0. The cell's text is fetched for those cases alone.
double Workbench::ValueDouble(int col, int row) const {
  const long double value = Value(col, row);
  const double narrowed = static_cast<double>(value);
  if (std::isfinite(narrowed) && (narrowed != 0 || value == 0)) return narrowed;
  return NarrowToDouble(value, document_.Cell(col, row));  // raises the conversion error
}

float Workbench::ValueSingle(int col, int row) const {
  return NarrowToSingle(Value(col, row), document_.Cell(col, row));
}

arrays Workbench::ReadMatrix(const Block& block, int spare) const {
  return ReadInto<arrays>(*this, block, spare);
}

arrayss Workbench::ReadMatrixExt(const Block& block, int spare) const {
  return ReadInto<arrayss>(*this, block, spare);
}

arrayd Workbench::ReadPool(const Block& block, int spare) const {
  return PoolInto<arrayd>(*this, block, spare);
}

arraydd Workbench::ReadPoolExt(const Block& block, int spare) const {
  return PoolInto<arraydd>(*this, block, spare);
}

arrayd Workbench::ReadColumn(const Block& block, int j, int spare) const {
  return ColumnInto<arrayd>(*this, block, j, spare);
}

arraydd Workbench::ReadColumnExt(const Block& block, int j, int spare) const {
  return ColumnInto<arraydd>(*this, block, j, spare);
}

void Workbench::BeginComputing(std::string_view item_name) {
  BeginComputingWithCaption(MainMenuCaption(item_name));
}

void Workbench::BeginComputingWithCaption(std::string_view caption) {
  status_.Set(1, caption);
  BeginTiming();
}

// The clock is read after the panel is set, and EndComputing reads it before setting its panels,
// so the listener's work is not timed.
void Workbench::BeginTiming() {
  status_.Set(3, kComputingText);
  t0_ = Now();
}

double Workbench::EndComputing() {
  const double t1 = Now();
  const double seconds = (t1 - t0_) * 86400.0;
  status_.Set(3, kComputedText);
  status_.Set(5, ElapsedText(seconds));
  return seconds;
}

std::string Workbench::Format(long double value) const { return FormatResult(-DecimalPlaces, value); }

std::string Workbench::DateText() {
  const Date d = Today();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

// Hands out the one result report the workbench keeps, so a second call empties what the first
// returned. The decimals are set before the caller adds values.
ResultReport& Workbench::NewResultReport(int row_count, int col_count, std::string_view title) {
  result_.Reset(row_count, col_count);
  result_.SetPlaces(-DecimalPlaces);
  result_.SetTitle(title, DateText());
  return result_;
}

// When the check throws, neither the counter nor the window is touched.
void Workbench::ShowResultReport() {
  CheckReportNumbers(result_);  // INF or NAN: the math error instead of the report
  ++results_shown_;
  if (presenter_)
    presenter_->ShowResult(result_);
  else
    Ui().ShowReport(ReportKind::ResultGrid, nullptr);
}

TextReport& Workbench::NewTextReport() {
  text_.Clear();
  return text_;
}

void Workbench::ShowTextReport() {
  CheckReportNumbers(text_);
  ++texts_shown_;
  if (presenter_)
    presenter_->ShowText(text_);
  else
    Ui().ShowReport(ReportKind::Notepad, nullptr);
}

// A second registration under the same name replaces the first.
void Workbench::RegisterWindow(std::string_view instance, QWidget* window) {
  windows_[std::string(instance)] = window;
}

QWidget* Workbench::Window(std::string_view instance) const {
  const auto it = windows_.find(instance);
  return it == windows_.end() ? nullptr : it->second;
}

bool Workbench::ShowWindowModal(std::string_view instance) {
  QWidget* window = Window(instance);
  if (!window) return false;
  Ui().ShowModal(window);
  return true;
}

// An item without a handler also gives true, so true does not prove that a command ran.
bool Workbench::Run(std::string_view item_name) {
  const CommandHandler* handler = FindCommand(item_name);
  if (!handler) return true;
  return RunCommand([this, handler] { (*handler)(*this); });
}

}  // namespace numora
