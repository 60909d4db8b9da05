/*
 * Shows a GridDocument in a Qt table and translates between Qt's 0-based indices and grid
 * coordinates, where data starts at (1, 1). The readings are not stored: they are worked out from
 * Qt's current index and selection when asked for, and the mouse handlers emit their signals after
 * Qt has updated both. A structural change in the document resets the model, which makes Qt drop
 * the selection, so it is saved before the reset and put back, clamped, afterwards. Cells too long
 * for the line edit are stopped before an editor opens.
 */
#include "platform/grid_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <climits>
#include <limits>
#include <string>

#include "platform/ui_service.h"

namespace numora {

namespace {

// The cell editor takes a cell's whole text: a line edit keeps at most
// 32,767 characters unless told otherwise, and would cut a longer cell
// when it is committed unchanged.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // An editor of another type, or none, makes the cast null and is returned as it came.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setMaxLength(std::numeric_limits<int>::max());
    return editor;
  }
};

}  // namespace

GridView::GridView(QWidget* parent) : QTableView(parent) {
  // Contiguous selection keeps the selected cells one block, which is what a single GridRect can
  // describe.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setItemDelegate(new CellDelegate(this));
  // The header cells are not a way to select: a selection always comes from
  // the cells themselves (or from SelectAll).
  horizontalHeader()->setSectionsClickable(false);
  verticalHeader()->setSectionsClickable(false);
  // Allows sizes down to the 1 pixel that the size setters accept; the style's own minimum would
  // be larger.
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setDefaultSectionSize(default_col_width_);
  verticalHeader()->setDefaultSectionSize(default_row_height_);
}

GridView::GridView(GridDocument& document, QWidget* parent) : GridView(parent) { SetDocument(document); }

GridView::~GridView() = default;

// The old document must still be alive here, because deleting the old model unregisters its
// listener from it. The view is given the new model first, so it is never left on a deleted one.
void GridView::SetDocument(GridDocument& document) {
  GridModel* old_model = model_;
  model_ = new GridModel(document, this);
  setModel(model_);
  delete old_model;
  // Connected after setModel, which connects the view's own reset handling. Slots run in the order
  // of connection, so RestoreAfterReset comes after the view has cleared its selection.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &GridView::SaveBeforeReset);
  connect(model_, &QAbstractItemModel::modelReset, this, &GridView::RestoreAfterReset);
  SetCurrentCell({1, 1});
}

GridDocument* GridView::Document() const { return model_ ? &model_->Document() : nullptr; }

// --- readings -----------------------------------------------------------------

GridCell GridView::CellOf(const QModelIndex& index) { return {index.column() + 1, index.row() + 1}; }

QModelIndex GridView::IndexOf(GridCell cell) const {
  if (!model_) return {};
  // Gives an invalid index for a cell outside the model, such as any cell of an empty one; callers
  // that clamp first still need to check for that.
  return model_->index(cell.row - 1, cell.col - 1);
}

GridCell GridView::Clamp(GridCell cell) const {
  if (!model_) return {1, 1};
  // At least 1, since std::clamp requires that the upper bound is not below the lower one.
  const int last_col = std::max(model_->columnCount(), 1);
  const int last_row = std::max(model_->rowCount(), 1);
  return {std::clamp(cell.col, 1, last_col), std::clamp(cell.row, 1, last_row)};
}

GridCell GridView::CurrentCell() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? CellOf(current) : GridCell{1, 1};
}

GridRect GridView::SelectionRect() const {
  const QItemSelectionModel* selection = selectionModel();
  if (!selection || selection->selection().isEmpty()) {
    const GridCell current = CurrentCell();
    return GridRect::Spanning(current, current);
  }
  // Starts inside out, so the first range replaces all four sides.
  GridRect rect{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const QItemSelectionRange& range : selection->selection()) {
    rect.Left = std::min(rect.Left, range.left() + 1);
    rect.Top = std::min(rect.Top, range.top() + 1);
    // One step turns the 0-based index into a grid column, the other makes it exclusive: model
    // columns 0 to 2 give Left 1 and Right 4.
    rect.Right = std::max(rect.Right, range.right() + 2);
    rect.Bottom = std::max(rect.Bottom, range.bottom() + 2);
  }
  return rect;
}

GridCell GridView::EndCell() const { return CurrentCell(); }

GridCell GridView::StartCell() const {
  const GridRect rect = SelectionRect();
  const GridCell end = CurrentCell();
  const int last_col = rect.Right - 1, last_row = rect.Bottom - 1;
  // Qt's anchor is not read; the start is derived from the rectangle and the current cell.
  // Example: block {2, 3, 6, 9} with the current cell at column 2, row 8, its bottom-left corner,
  // gives the start at column 5, row 3.
  const bool corner =
      (end.col == rect.Left || end.col == last_col) && (end.row == rect.Top || end.row == last_row);
  if (!corner) return {rect.Left, rect.Top};
  // In a block one column wide Left equals last_col, so either branch gives the same column; rows
  // work alike.
  return {end.col == rect.Left ? last_col : rect.Left, end.row == rect.Top ? last_row : rect.Top};
}

// --- selecting ------------------------------------------------------------------

void GridView::SetCurrentCell(GridCell cell) {
  const QModelIndex index = IndexOf(Clamp(cell));
  if (!index.isValid()) return;
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void GridView::SetSelectionRect(GridRect rect) {
  const GridCell top_left = Clamp({rect.Left, rect.Top});
  const GridCell bottom_right = Clamp({rect.Right - 1, rect.Bottom - 1});
  const QModelIndex first = IndexOf(top_left), last = IndexOf(bottom_right);
  if (!first.isValid() || !last.isValid()) return;
  // Moves the current cell without touching the selection, which the next call replaces as a
  // whole. With the current cell at the bottom right, StartCell works out the top left.
  selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void GridView::selectAll() {
  if (!model_ || model_->rowCount() == 0 || model_->columnCount() == 0) return;
  const QModelIndex first = model_->index(0, 0);
  const QModelIndex last = model_->index(model_->rowCount() - 1, model_->columnCount() - 1);
  // Uses select and not setCurrentIndex, so the current cell does not move.
  selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void GridView::SelectAll() { selectAll(); }

void GridView::SaveBeforeReset() {
  // Has to run before the reset, which clears both the current index and the selection. With
  // nothing selected the saved block is the current cell.
  saved_current_ = CurrentCell();
  saved_rect_ = SelectionRect();
}

void GridView::RestoreAfterReset() {
  // With no data cells there is nothing to select; the saved values stay until the next reset
  // overwrites them.
  if (!model_ || model_->rowCount() == 0 || model_->columnCount() == 0) return;
  const QModelIndex first = IndexOf(Clamp({saved_rect_.Left, saved_rect_.Top}));
  // Example: saved block {2, 2, 5, 6} in a table now 3 columns by 4 rows ends at (4, 5), clamped
  // to (3, 4).
  const QModelIndex last = IndexOf(Clamp({saved_rect_.Right - 1, saved_rect_.Bottom - 1}));
  selectionModel()->setCurrentIndex(IndexOf(Clamp(saved_current_)), QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

// --- sizes ------------------------------------------------------------------------

int GridView::DefaultColWidth() const { return default_col_width_; }

void GridView::SetDefaultColWidth(int width) {
  default_col_width_ = std::max(width, 1);
  horizontalHeader()->setDefaultSectionSize(default_col_width_);
  // Goes through the existing columns too, so a width the user dragged is replaced.
  for (int i = 0; i < horizontalHeader()->count(); ++i)
    horizontalHeader()->resizeSection(i, default_col_width_);
}

int GridView::DefaultRowHeight() const { return default_row_height_; }

void GridView::SetDefaultRowHeight(int height) {
  default_row_height_ = std::max(height, 1);
  verticalHeader()->setDefaultSectionSize(default_row_height_);  // resizes every row
}

int GridView::ColWidth(int col) const { return columnWidth(col - 1); }

int GridView::FontPointSize() const {
  const QFont f = font();
  // pointSize() is -1 for a font set in pixels. Below, the multiplication comes first to keep the
  // integer division exact enough: 16 pixels give 1152 / 96 = 12 points, and 1 pixel gives 0,
  // raised to 1.
  if (f.pointSize() > 0) return f.pointSize();
  // A pixel-sized font: its size in points at the screen's 96 dpi.
  return std::max(1, f.pixelSize() * 72 / 96);
}

int GridView::RowHeight(int row) const { return rowHeight(row - 1); }

// --- editing ----------------------------------------------------------------------

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Only where an editor would open: a key typed or a click that does not
  // edit goes on as usual.
  const bool opens = index.isValid() && state() != EditingState && (index.flags() & Qt::ItemIsEditable) &&
                     (trigger == AllEditTriggers || (editTriggers() & trigger));
  // The length is checked ahead of the base class call, because that call opens the editor.
  // AllEditTriggers is what Qt passes when edit(index) is called from code.
  if (opens && model_) {
    const std::size_t length = model_->Document().CellView(index.column() + 1, index.row() + 1).size();
    if (length > kMaxEditChars) {
      Ui().MessageBox("单元格有 " + std::to_string(length) + " 个字符，超过格内编辑的上限 " +
                          std::to_string(kMaxEditChars) + " 个字符，不能在格内编辑；单元格没有改变。",
                      kAppTitle, MsgButtons::Ok, MsgIcon::Information, window());
      // False tells Qt that no editor was opened.
      return false;
    }
  }
  return QTableView::edit(index, trigger, event);
}

// --- mouse --------------------------------------------------------------------------

void GridView::mousePressEvent(QMouseEvent* event) {
  // Only the left button over a cell selects; other buttons (the context
  // menu) and clicks beside the cells leave the selection as it is.
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
    QTableView::mousePressEvent(event);
  } else {
    // Accepted so that the event does not travel on to the parent widget.
    event->accept();
  }
  // Emitted after the base class has moved the selection. Ignored clicks are reported as well,
  // with the unchanged reading, so a listener must look at the button.
  emit CellMouseDown(StartCell(), event->button());
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    QTableView::mouseReleaseEvent(event);
  } else {
    event->accept();
  }
  // Sent for every button; for those other than the left one the end cell is simply the current
  // cell.
  emit CellMouseUp(EndCell(), event->button());
}

}  // namespace numora
