// Table model over a GridDocument: shows rows 1.. and columns 1..; the header
// texts are row 0 (columns) and column 0 (rows) of the document, and an empty
// one shows its number.
#pragma once

#include <QAbstractTableModel>

#include "platform/grid_document.h"

namespace numora {

class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The document must outlive the model.
  explicit GridModel(GridDocument& document, QObject* parent = nullptr);
  ~GridModel() override;

  GridDocument& Document() const { return document_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // The display text of a cell (and of a header) is at most kShownChars
  // characters of it, so a huge cell paints as fast as any; the edit text is
  // the whole cell.
  static constexpr std::size_t kShownChars = 1000;
  static std::u16string_view ShownText(std::u16string_view text);
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void OnDocumentChanged(const GridChange& change);

  GridDocument& document_;
  int listener_id_ = 0;
};

}  // namespace numora
