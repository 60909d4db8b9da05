#include "scripthost/extension_list_window.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "platform/grid_view.h"
#include "scripthost/extension_list.h"

namespace numora {

TFrmKZK::TFrmKZK(GridDocument* list, QWidget* parent) : QDialog(parent) {
  setObjectName("FrmKZK");
  setWindowTitle("加载扩展动态库");
  if (!list) {
    own_list_ = std::make_unique<GridDocument>(extension_list::kColCount, extension_list::kInitialRowCount);
    list = own_list_.get();
  }
  list_ = list;
  StringGrid1 = new GridView(*list_, this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->SetDefaultColWidth(150);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(StringGrid1);
  resize(640, 360);
}

TFrmKZK::~TFrmKZK() {
  // The grid reads the list: free it first.
  delete StringGrid1;
  StringGrid1 = nullptr;
}

void TFrmKZK::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Column 0 (the row numbers) is 30 pixels wide on every showing.
void TFrmKZK::FormShow() { StringGrid1->verticalHeader()->setFixedWidth(30); }

}  // namespace numora
