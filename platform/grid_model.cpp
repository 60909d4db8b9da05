/*
 * Presents a GridDocument to Qt views as a table whose index (0, 0) is document cell (1, 1). Reads
 * take text straight from the document. An edit goes into the document through setData and comes
 * back through the listener, where OnDocumentChanged turns it into Qt signals, so changes made
 * elsewhere reach the views by the same path.
 */
#include "platform/grid_model.h"

#include <algorithm>

#include "platform/qt_text.h"

namespace numora {

namespace {

std::u16string_view ToView(const QString& text) {
  // The view borrows the QString's buffer, so it must not outlive text. In setData the temporary
  // string lives until SetCell returns.
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                             static_cast<std::size_t>(text.size()));
}

}  // namespace

GridModel::GridModel(GridDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
  listener_id_ = document_.AddListener([this](const GridChange& change) { OnDocumentChanged(change); });
}

// The listener captures this, so it has to be gone before the model is.
GridModel::~GridModel() { document_.RemoveListener(listener_id_); }

int GridModel::rowCount(const QModelIndex& parent) const {
  // Table cells have no children, hence 0 under a valid parent. The header row is not counted, and
  // an empty document gives 0 instead of -1.
  return parent.isValid() ? 0 : std::max(document_.RowCount() - 1, 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(document_.ColCount() - 1, 0);
}

std::u16string_view GridModel::ShownText(std::u16string_view text) {
  if (text.size() <= kShownChars) return text;
  std::size_t n = kShownChars;
  // The limit counts UTF-16 units: with a pair at indices 999 and 1000, n drops to 999.
  if (text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;  // not half a surrogate pair
  return text.substr(0, n);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const std::u16string_view text = document_.CellView(index.column() + 1, index.row() + 1);
  // The editor gets the whole text; painting and sizing only what a cell can show.
  return Q(role == Qt::EditRole ? text : ShownText(text));
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  // The document's notification emits dataChanged.
  document_.SetCell(index.column() + 1, index.row() + 1, ToView(value.toString()));
  return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  const std::u16string_view text = orientation == Qt::Horizontal ? document_.CellView(section + 1, 0)
                                                                 : document_.CellView(0, section + 1);
  // An empty header cell shows the column's or row's number, which the
  // dialogs ask for; nothing is stored.
  if (text.empty()) return QString::number(section + 1);
  return Q(ShownText(text));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

void GridModel::OnDocumentChanged(const GridChange& change) {
  if (change.kind == GridChange::Kind::Structure) {
    // The pair of calls emits modelAboutToBeReset and modelReset, between which GridView carries
    // its selection over.
    beginResetModel();
    endResetModel();
    return;
  }
  // Example: col 0, row 0, 3 columns by 2 rows gives col_end 3 and row_end 2. That announces
  // column headers 0 to 1, row header 0 and data cells (0, 0) to row 0, column 1.
  const int col_end = change.col + change.cols;  // exclusive, document columns
  const int row_end = change.row + change.rows;
  if (change.row == 0 && col_end > 1)
    emit headerDataChanged(Qt::Horizontal, std::max(change.col, 1) - 1, col_end - 2);
  if (change.col == 0 && row_end > 1)
    emit headerDataChanged(Qt::Vertical, std::max(change.row, 1) - 1, row_end - 2);
  const int first_col = std::max(change.col, 1), first_row = std::max(change.row, 1);
  // A change wholly inside the header row or column leaves no data cells to announce.
  if (first_col < col_end && first_row < row_end) {
    emit dataChanged(index(first_row - 1, first_col - 1), index(row_end - 2, col_end - 2),
                     {Qt::DisplayRole, Qt::EditRole});
  }
}

}  // namespace numora
