// The extension list window (TFrmKZK, "加载扩展动态库"): the editable list of
// the libraries the script window loads, with their parameters and statuses.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/grid_document.h"

namespace numora {

class GridView;

class TFrmKZK : public QDialog {
  Q_OBJECT

 public:
  // Shows `list` (which outlives the window); without one the window keeps
  // an empty list of its own.
  explicit TFrmKZK(GridDocument* list = nullptr, QWidget* parent = nullptr);
  ~TFrmKZK() override;

  GridDocument& List() { return *list_; }
  GridView* StringGrid1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();

  std::unique_ptr<GridDocument> own_list_;
  GridDocument* list_ = nullptr;
};

}  // namespace numora
