// The result window "计算结果" (JG): the grid in which most commands show
// their report. The user edits it like a small table, saves, exports and
// prints it. Shown modally, and above the other windows while shown.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/report.h"
#include "core/report_menu_items.h"
#include "core/report_window_frame.h"
#include "platform/grid_document.h"

class QAction;
class QMenu;

namespace numora {

class GridView;
struct TableWindow;
class Workbench;

class TJG : public ReportWindowFrame {
  Q_OBJECT

 public:
  static constexpr int kDefaultColWidth = 100;

  explicit TJG(Workbench& workbench, QWidget* parent = nullptr);
  ~TJG() override;

  // The report protocol: the grid emptied, sized and filled from the report
  // with one change, then the window shown modally through Ui().
  void FillReport(const ResultReport& report);
  void ShowReport(const ResultReport& report);
  // The window sized to show the whole grid, at least its first size and at
  // most the screen's free area, and centred there.
  void FitToGrid();

  GridDocument& Document() { return document_; }
  GridView* VqGrid1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  // Start and end cells of the last mouse drag on this grid, not in order.
  std::int32_t JGRow1 = 0;
  std::int32_t JGCol1 = 0;
  std::int32_t JGRow2 = 0;
  std::int32_t JGCol2 = 0;

 private:
  using ItemSpec = ReportMenuItem<TJG>;
  void BuildMenus();
  TableWindow Table();

  // Menu and pop-up handlers. The file menu runs the table commands on
  // Table().
  template <void (*Command)(TableWindow&)>
  void OnTable();
  void Cut();
  void Copy();
  void Paste();
  void SelectAll();
  void InsertRows();
  void InsertCols();
  void DeleteRows();
  void DeleteCols();
  void SetColWidth();
  void SetRowHeight();
  void SetGridFont();

  GridDocument document_;
};

}  // namespace numora
