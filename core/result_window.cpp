/*
 * Connects one GridDocument, the GridView that shows it and the window's menus. A report is
 * written into the document first, the window is then sized from the resulting rows and columns,
 * and last it is handed to Ui() to be shown. File menu commands reach the grid through a
 * TableWindow built anew for each call, while the edit and pop-up handlers pass the document, the
 * view or a wrapper around the view directly. The cells of the last mouse press and release are
 * kept in the window and lent to the table commands by pointer.
 */
#include "core/result_window.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "core/grid_edit_commands.h"
#include "core/grid_view_appearance.h"
#include "core/result_grid_fill.h"
#include "core/table_commands.h"
#include "core/workbench.h"
#include "platform/command_runner.h"
#include "platform/grid_view.h"
#include "platform/qt_text.h"
#include "platform/ui_service.h"

namespace numora {

TJG::TJG(Workbench& workbench, QWidget* parent) : ReportWindowFrame(workbench, parent) {
  setObjectName("JG");
  setWindowTitle("计算结果");
  resize(640, 480);

  VqGrid1 = new GridView(document_, this);
  VqGrid1->setObjectName("VqGrid1");
  VqGrid1->SetDefaultColWidth(kDefaultColWidth);
  // With this policy Qt emits customContextMenuRequested; under the default policy the pop-up
  // connection below would never fire.
  VqGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  setCentralWidget(VqGrid1);
  // Press and release are stored as they come: pressing in row 5 and releasing in row 2 leaves
  // JGRow1 = 5 and JGRow2 = 2, so a reader of the pair must order it first.
  connect(VqGrid1, &GridView::CellMouseDown, this, [this](GridCell start, Qt::MouseButton) {
    JGCol1 = start.col;
    JGRow1 = start.row;
  });
  connect(VqGrid1, &GridView::CellMouseUp, this, [this](GridCell end, Qt::MouseButton) {
    JGCol2 = end.col;
    JGRow2 = end.row;
  });

  BuildMenus();
  // A scroll area reports this position relative to its viewport, so the viewport does the
  // mapping; mapping through the grid itself would shift the menu by the headers and frame.
  connect(VqGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->exec(VqGrid1->viewport()->mapToGlobal(pos)); });
}

// Deleting a child widget also takes it out of its parent's list, so the base class does not free
// the grid a second time.
TJG::~TJG() {
  // The grid reads the document, a member freed before the base class frees
  // the children: free the grid first.
  delete VqGrid1;
  VqGrid1 = nullptr;
}

// Turns a free table command into a member function without parameters, the form the item tables
// hold. The TableWindow lives only for the call.
template <void (*Command)(TableWindow&)>
void TJG::OnTable() {
  TableWindow window = Table();
  Command(window);
}

void TJG::BuildMenus() {
  static constexpr ItemSpec kFile[] = {
      {"file1", "新建", &TJG::OnTable<NewTable>, true},
      {"file2", "打开", &TJG::OnTable<OpenTable>, true},
      {"file3", "另存为", &TJG::OnTable<SaveTable>, true},
      {"file4", ""},
      {"file5", "输出文本", &TJG::OnTable<ExportTableText>, true},
      {"file6", "输出Html", &TJG::OnTable<ExportTableHtml>, true},
      {"file7", "输出Word", &TJG::OnTable<ExportTableWord>, true},
      {"file8", "输出Excel"},
      {"file9", ""},
      {"file10", "打印预览", &TJG::OnTable<PreviewTable>, true},
      {"file11", "打印设置", &TJG::OnTable<SetUpPrinter>, true},
      {"file12", "打印", &TJG::OnTable<PrintTable>, true},
      {"file13", ""},
      {"file14", "退出"},  // closes the window, below
  };
  static constexpr ItemSpec kEdit[] = {
      {"view1", "剪切", &TJG::Cut},
      {"view2", "复制", &TJG::Copy},
      {"view3", "粘贴", &TJG::Paste},
      {"view4", ""},
      {"view5", "插入行", &TJG::InsertRows, true},
      {"view6", "插入列", &TJG::InsertCols, true},
      {"view7", "删除行", &TJG::DeleteRows},
      {"view8", "删除列", &TJG::DeleteCols},
  };
  static constexpr ItemSpec kHelp[] = {
      {"hlp1", "教程", &TJG::ShowTutorial, true},
      {"hlp2", "关于", &TJG::ShowAbout, true},
  };
  static constexpr ItemSpec kPopup[] = {
      {"pup1", "选择全部", &TJG::SelectAll},
      {"pup2", "剪切", &TJG::Cut},
      {"pup3", "复制", &TJG::Copy},
      {"pup4", "粘贴", &TJG::Paste},
      {"pup5", ""},
      {"pup6", "插入行", &TJG::InsertRows},
      {"pup7", "插入列", &TJG::InsertCols},
      {"pup8", "删除行", &TJG::DeleteRows},
      {"pup9", "删除列", &TJG::DeleteCols},
      {"pup10", ""},
      {"pup11", "设置列宽", &TJG::SetColWidth},
      {"pup12", "设置行高", &TJG::SetRowHeight},
      {"pup13", "设置字体", &TJG::SetGridFont},
  };

  PopupMenu1 =
      AddReportMenus<TJG>(this, TopMost(), {{"文件", kFile}, {"编辑", kEdit}, {"帮助", kHelp}}, kPopup);
  // The kFile entry for this item has no handler, so it is connected here, after AddReportMenus
  // has run.
  connect(Action("file14"), &QAction::triggered, this, &QWidget::close);
}

// Holds pointers into this window, so it must not outlive it. Through row1 to col2 a command sees
// the cells of the last drag.
TableWindow TJG::Table() {
  TableWindow window;
  window.grid = &document_;
  window.view = VqGrid1;
  window.owner = this;
  window.row1 = &JGRow1;
  window.col1 = &JGCol1;
  window.row2 = &JGRow2;
  window.col2 = &JGCol2;
  window.new_col_count = kNewResultColCount;
  window.new_row_count = kNewResultRowCount;
  // An opened table keeps the grid's size, which grows only when the table
  // needs more (nothing read is left outside the grid).
  window.open_sizing.fit = OpenSizing::Fit::GrowOnly;
  window.open_sizing.min_cols = 0;
  window.open_sizing.min_rows = 0;
  return window;
}

void TJG::FillReport(const ResultReport& report) { FillResultGrid(document_, report); }

// The order matters: FitToGrid adds up the rows and columns the report has just given the grid,
// and the window must have its size before it is shown modally.
void TJG::ShowReport(const ResultReport& report) {
  FillReport(report);
  FitToGrid();
  Ui().ShowReport(ReportKind::ResultGrid, this);
}

void TJG::FitToGrid() {
  constexpr int kFirstWidth = 640, kFirstHeight = 480;
  constexpr int kScreenMargin = 16;  // kept free around the window
  GridView& grid = *VqGrid1;
  // Frames, headers and a scroll bar's room around the cells.
  const int frame = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
  int width = frame + grid.verticalHeader()->sizeHint().width();
  int height = frame + grid.horizontalHeader()->sizeHint().height() + menuBar()->sizeHint().height();
  const int cols = grid.Model()->columnCount(), rows = grid.Model()->rowCount();
  // Stops at 65536, far wider than a screen: a huge grid is not walked to its end and the sum
  // cannot overflow. The row loop does the same.
  for (int c = 0; c < cols && width < 1 << 16; ++c) width += grid.columnWidth(c);
  for (int r = 0; r < rows && height < 1 << 16; ++r) height += grid.rowHeight(r);
  const QScreen* shown_on = screen();
  const QRect free = shown_on ? shown_on->availableGeometry() : QRect(0, 0, kFirstWidth, kFirstHeight);
  const QSize frame_extra = frameGeometry().size() - geometry().size();  // the title bar and borders
  // The limit never falls below half the first size, 320 by 240, however small the free area is.
  const int most_width = std::max(free.width() - 2 * kScreenMargin - frame_extra.width(), kFirstWidth / 2);
  const int most_height = std::max(free.height() - 2 * kScreenMargin - frame_extra.height(), kFirstHeight / 2);
  // The upper limit is applied last and wins over the first size. With 1920 free and no borders
  // the limit is 1888: a content width of 500 gives 640, one of 3000 gives 1888.
  resize(std::min(std::max(width, kFirstWidth), most_width), std::min(std::max(height, kFirstHeight), most_height));
  // Comes after resize, because centring needs the new frame size.
  move(free.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

// --- edit and pop-up menus ----------------------------------------------------------

void TJG::Cut() { CutSelection(document_, *VqGrid1); }
// As in the other edit handlers, the view itself supplies the selection; the JGRow and JGCol
// fields are not consulted.
void TJG::Copy() { CopySelection(document_, *VqGrid1); }
void TJG::Paste() { PasteAtSelection(document_, *VqGrid1); }

void TJG::SelectAll() {
  GridViewAppearance appearance(*VqGrid1);
  SelectAllCells(appearance);
}

void TJG::InsertRows() { InsertRowsAtCurrent(document_, *VqGrid1, kResultGridPrompts, this); }
void TJG::InsertCols() { InsertColsAtCurrent(document_, *VqGrid1, kResultGridPrompts, this); }
void TJG::DeleteRows() { DeleteSelectedRows(document_, *VqGrid1); }
void TJG::DeleteCols() { DeleteSelectedCols(document_, *VqGrid1); }

// Only the view is passed on, through its wrapper, and not the document. The row height and font
// handlers work the same way.
void TJG::SetColWidth() {
  GridViewAppearance appearance(*VqGrid1);
  AskColumnWidth(appearance, kResultGridPrompts, this);
}

void TJG::SetRowHeight() {
  GridViewAppearance appearance(*VqGrid1);
  AskRowHeight(appearance, kResultGridPrompts, this);
}

void TJG::SetGridFont() {
  GridViewAppearance appearance(*VqGrid1);
  ChooseGridFont(appearance, this);
}

}  // namespace numora
