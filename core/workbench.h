// The main window's command context: what every command of the main window's
// menus works with, without needing the window itself.
//
// A command is a plain function `void XxxClick(Workbench& wb)`, bound to its
// menu item by object name (core/command_registry.h) and run inside the
// command wrapper (errors become the default error box, no report). It is
// testable headless: build a GridDocument, a FixedGridReadings and a
// Workbench over them, install a scripted UiService, call the function and
// inspect the document, the status panels and the last report.
//
// A typical computing command:
//
//   void JZJS3Click(Workbench& wb) {
//     const Block b = wb.SelectBlock();                    // prologue steps 1-3
//     if (!wb.CheckSeveralCells(b)) return;                // step 4 (when the command needs it)
//     arrays a = wb.ReadMatrix(b);                         // step 5: empty = 0, else strict
//     wb.BeginComputing("JZJS3");                          // panels 1 and 3, t0
//     const int rank = MatrixRank(b.Rows(), b.Cols(), a);  // the numerical routine
//     wb.EndComputing();                                   // panels 3 and 5
//     ResultReport& r = wb.NewResultReport(4, 3, "矩阵的秩");  // cleared, sized, title + date
//     r.Set(1, 2, "秩");
//     r.SetValue(2, 2, rank);                              // FormatResult(-DecimalPlaces, .)
//     wb.ShowResultReport();                               // result window, modal
//   }
//
// Field names follow the program's globals: SelRow1..SelCol2 are the corners
// of the current block (grid coordinates, row 0 and column 0 the header),
// OperandRow1..OperandCol2 the first block of a pending two-range command,
// PendingSelectionMode that command (0 none, 1..8), DecimalPlaces the
// decimals of reports (0..15, 4 at start).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/numeric/arrays.h"
#include "core/report.h"
#include "platform/grid_selection.h"

class QWidget;

namespace numora {

class GridDocument;

// The message of a command that needs more than one cell (13 blanks at the end).
inline constexpr std::string_view kNoSelectionMessage =
    "呵呵！你还没选择数据呢，请先用鼠标选择数据后再计算吧。             ";
// Status panel 3 while a command computes and when it is done.
inline constexpr std::string_view kComputingText = "正在计算中。。。。。。";
inline constexpr std::string_view kComputedText = "计算结束！";

// A block of cells by its corners, in grid coordinates. From SelectBlock the
// corners are in order; from MouseCorners they may not be (a drag up or to
// the left), and Rows()/Cols() are then 0 or negative.
struct Block {
  int row1 = 0;
  int col1 = 0;
  int row2 = 0;
  int col2 = 0;

  int Rows() const { return row2 - row1 + 1; }
  int Cols() const { return col2 - col1 + 1; }
  // A single cell (rows + cols < 3), which most commands treat as no selection.
  bool IsSingleCell() const { return Rows() + Cols() < 3; }
  // Grid cell of element (i, j) of the block, counted from 1.
  GridCell CellAt(int i, int j) const { return {col1 + j - 1, row1 + i - 1}; }
  // The same cells with the corners in order.
  Block Ordered() const {
    return {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
  }
  // The cells of a selection rectangle (its right and bottom edges excluded).
  static Block Of(const GridRect& r) { return {r.Top, r.Left, r.Bottom - 1, r.Right - 1}; }

  friend bool operator==(const Block&, const Block&) = default;
};

// The value of a cell text: empty is 0, anything else goes through the strict
// conversion (ConversionError for a text that is not a number).
long double CellValue(std::string_view text);
// The same for work in 64-bit reals: also the conversion error for a number
// a 64-bit real cannot hold (beyond its range, or not 0 but too small).
double CellDouble(std::string_view text);

// The eight panels of the status bar. Panels 0, 2, 4 and 6 hold fixed labels;
// commands write 1 (caption), 3 (work state) and 5 (elapsed seconds).
class StatusPanels {
 public:
  static constexpr int kCount = 8;
  using Listener = std::function<void(int panel, const std::string& text)>;

  StatusPanels();
  const std::string& Text(int panel) const { return texts_.at(panel); }
  void Set(int panel, std::string_view text);
  // Called after every change (the window mirrors the texts).
  void SetListener(Listener listener) { listener_ = std::move(listener); }

 private:
  std::array<std::string, kCount> texts_;
  Listener listener_;
};

// How the filled reports reach the screen: the result window and the report
// notepad when they exist. Without a presenter the workbench passes the report
// kind to Ui().ShowReport with no window, which a scripted service records.
class ReportPresenter {
 public:
  virtual ~ReportPresenter() = default;
  // Fill the window from the report and show it modally.
  virtual void ShowResult(const ResultReport& report) = 0;
  virtual void ShowText(const TextReport& report) = 0;
};

class Workbench {
 public:
  // The document and readings of the main grid; both must outlive the workbench.
  Workbench(GridDocument& document, GridReadings& readings);
  ~Workbench();
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  GridDocument& Document() { return document_; }
  const GridDocument& Document() const { return document_; }
  GridReadings& Readings() { return readings_; }

  // --- the program's selection state (all zero at start) -------------------
  std::int32_t SelRow1 = 0;
  std::int32_t SelCol1 = 0;
  std::int32_t SelRow2 = 0;
  std::int32_t SelCol2 = 0;
  std::int32_t OperandRow1 = 0;
  std::int32_t OperandCol1 = 0;
  std::int32_t OperandRow2 = 0;
  std::int32_t OperandCol2 = 0;
  std::int32_t PendingSelectionMode = 0;
  std::int32_t DecimalPlaces = 4;

  // --- mouse handlers of the grid ------------------------------------------
  // Mouse down: corner 1 := the cell where the drag starts. Nothing else.
  void VqGrid1MouseDown(GridCell start);
  // Mouse up: corner 2 := the cell where it ends; then, when a two-range
  // command is pending (mode 1..8), the completion hook runs (inside the
  // command wrapper).
  void VqGrid1MouseUp(GridCell end);
  // Bound by the two-range commands; empty until then.
  std::function<void(Workbench&)> CompletePendingSelection;

  // --- the selection prologue ---------------------------------------------
  // Steps 1-3: the grid's selection rectangle into SelRow1..SelCol2, put in
  // order; returns the block.
  Block SelectBlock();
  // Step 4: false (after showing kNoSelectionMessage) for a single cell.
  bool CheckSeveralCells(const Block& block);
  // Steps 1-4 together: nullopt when a single cell was refused.
  std::optional<Block> SelectSeveralCells();
  // The corners the mouse handlers left, not put in order (corner-reading
  // commands); Ordered() puts them in order without changing the globals.
  Block MouseCorners() const { return {SelRow1, SelCol1, SelRow2, SelCol2}; }
  // The mouse corners put in order and written back to SelRow1..SelCol2
  // (the commands that read the mouse corners rather than the grid's
  // selection).
  Block OrderMouseCorners();

  // Step 5: cells read from the grid each time (nothing cached). Element
  // (i, j) of the block goes to m[i][j]; matrices and vectors are 1-based and
  // `spare` elements larger than the block in each dimension (zeros). The
  // 64-bit reads refuse what a 64-bit real cannot hold (ValueDouble).
  long double Value(int col, int row) const;  // one cell
  // The cell for work in 64-bit (32-bit) reals: a number that type cannot
  // hold (beyond its range, or not 0 but too small) is the conversion error,
  // never an infinity or a 0 the user did not type.
  double ValueDouble(int col, int row) const;
  float ValueSingle(int col, int row) const;
  arrays ReadMatrix(const Block& block, int spare = 2) const;
  arrayss ReadMatrixExt(const Block& block, int spare = 2) const;
  // The block row by row, left to right, into positions 1..n.
  arrayd ReadPool(const Block& block, int spare = 2) const;
  arraydd ReadPoolExt(const Block& block, int spare = 2) const;
  // Column j (1-based within the block) into positions 1..rows.
  arrayd ReadColumn(const Block& block, int j, int spare = 2) const;
  arraydd ReadColumnExt(const Block& block, int j, int spare = 2) const;

  // --- status protocol ------------------------------------------------------
  StatusPanels& Status() { return status_; }
  // Panel 1 := the caption of the main-menu item `item_name`; panel 3 :=
  // kComputingText; t0 := now (the process clock).
  void BeginComputing(std::string_view item_name);
  // Panel 1 := a caption given directly (commands of other windows).
  void BeginComputingWithCaption(std::string_view caption);
  // Panel 3 := kComputingText; t0 := now; panel 1 left as it is (the sorts).
  void BeginTiming();
  // t1 := now; panel 3 := kComputedText; panel 5 := (t1 - t0) x 86400 in
  // four significant digits (whole seconds from 1000 s on), which the panel
  // shows whole. Returns the elapsed seconds.
  double EndComputing();

  // --- formatting -----------------------------------------------------------
  // FormatResult(-DecimalPlaces, value).
  std::string Format(long double value) const;

  // --- reports ----------------------------------------------------------------
  // Starts the result-window report: emptied, sized (counts include the
  // fixed row and column), title and today's date in row 1.
  ResultReport& NewResultReport(int row_count, int col_count, std::string_view title);
  ResultReport& CurrentResultReport() { return result_; }
  // Shows the result window with the report, modally. A report showing a value
  // that is not finite (INF, NAN) is not shown: MathError is thrown instead,
  // which the command wrapper turns into the math-error message.
  void ShowResultReport();
  // Starts the notepad report (lines cleared).
  TextReport& NewTextReport();
  TextReport& CurrentTextReport() { return text_; }
  void ShowTextReport();  // the same check as ShowResultReport
  // How many times each report was shown (tests).
  int ResultReportsShown() const { return results_shown_; }
  int TextReportsShown() const { return texts_shown_; }
  void SetReportPresenter(ReportPresenter* presenter) { presenter_ = presenter; }

  // Today's date as the result report writes it ("2026-12-17").
  static std::string DateText();

  // --- windows ----------------------------------------------------------------
  // The program's windows by instance name ("JG", "FrmHTY", ...), registered
  // at start-up when they exist. Dialog owner: the main window.
  void RegisterWindow(std::string_view instance, QWidget* window);
  QWidget* Window(std::string_view instance) const;
  // Shows the window modally through Ui(); false (nothing shown) when the
  // window does not exist.
  bool ShowWindowModal(std::string_view instance);
  QWidget* Owner() const { return Window("Form1"); }

  // --- commands ---------------------------------------------------------------
  // Runs the handler bound to the menu item inside the command wrapper; an
  // item without a handler does nothing. False when an error ended it.
  bool Run(std::string_view item_name);

 private:
  GridDocument& document_;
  GridReadings& readings_;
  StatusPanels status_;
  double t0_ = 0;
  ResultReport result_;
  TextReport text_;
  int results_shown_ = 0;
  int texts_shown_ = 0;
  ReportPresenter* presenter_ = nullptr;
  std::map<std::string, QWidget*, std::less<>> windows_;
};

}  // namespace numora
