// The grid widget: a table view over a GridDocument that reports, in grid
// coordinates (model row + 1, column + 1), where a mouse drag started and
// ended, the selected rectangle and the current cell.
#pragma once

#include <QTableView>

#include "platform/grid_document.h"
#include "platform/grid_model.h"
#include "platform/grid_selection.h"

namespace numora {

class GridView : public QTableView, public GridReadings {
  Q_OBJECT

 public:
  static constexpr int kDefaultColWidth = kGridDefaultColWidth;
  static constexpr int kDefaultRowHeight = kGridDefaultRowHeight;
  // The longest cell edited in place: the editor lays out its whole text at
  // every change, about a second per million characters. A longer cell is
  // not opened in the editor; a message says why and the cell stays as it is.
  static constexpr std::size_t kMaxEditChars = 100'000;

  explicit GridView(QWidget* parent = nullptr);
  // Shows the document (which must outlive the view, or be replaced first).
  GridView(GridDocument& document, QWidget* parent = nullptr);
  ~GridView() override;

  void SetDocument(GridDocument& document);
  GridDocument* Document() const;
  GridModel* Model() const { return model_; }

  // Readings (GridReadings). The end cell is the current cell (the cell under
  // the mouse when a drag stopped); the start cell is the selection's corner
  // opposite to it (where the drag began, kept by a shift-click). When the
  // current cell is not a corner of the selection (after SelectAll) the start
  // cell is the selection's top-left cell.
  GridCell StartCell() const override;
  GridCell EndCell() const override;
  GridRect SelectionRect() const override;
  GridCell CurrentCell() const override;

  // Makes cell the current one and selects it alone. Cells outside the data
  // area are clamped into it.
  void SetCurrentCell(GridCell cell);
  // Selects the block (clamped to the data area); start and end become its
  // top-left and bottom-right cells, the current cell its bottom-right one.
  void SetSelectionRect(GridRect rect);
  // Every data cell, row 1 and column 1 to the last ones. The current cell
  // stays where it is.
  void SelectAll();
  void selectAll() override;  // the corner button and Ctrl+A

  int DefaultColWidth() const;
  void SetDefaultColWidth(int width);  // all columns take the new width
  int DefaultRowHeight() const override;
  void SetDefaultRowHeight(int height);  // all rows take the new height
  int ColWidth(int col) const override;  // a data column's width in pixels
  // The font's size in points (a pixel-sized font's at the screen's 96 dpi).
  int FontPointSize() const override;
  int RowHeight(int row) const;          // a data row's height in pixels

 signals:
  // A mouse button went down or up over the cells; the readings are already
  // up to date (StartCell() after a press, EndCell() after a release).
  void CellMouseDown(numora::GridCell start, Qt::MouseButton button);
  void CellMouseUp(numora::GridCell end, Qt::MouseButton button);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SaveBeforeReset();
  void RestoreAfterReset();
  GridCell Clamp(GridCell cell) const;
  QModelIndex IndexOf(GridCell cell) const;
  static GridCell CellOf(const QModelIndex& index);

  GridModel* model_ = nullptr;
  int default_col_width_ = kDefaultColWidth;
  int default_row_height_ = kDefaultRowHeight;
  // Kept across a model reset (rows or columns inserted, deleted, resized).
  GridCell saved_current_{1, 1};
  GridRect saved_rect_{1, 1, 2, 2};
};

}  // namespace numora
