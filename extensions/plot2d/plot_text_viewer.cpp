/*
 * Shows a text in a dialog that lives on the stack, with its layout and editor owned by it and
 * destroyed on return.
 */
#include "extensions/plot2d/plot_text_viewer.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/ui_service.h"

namespace numora::plot2d {

void ShowPlotTextViewer(QWidget* owner, const QString& text) {
  QDialog dialog(owner);
  dialog.setObjectName("DlgShowTxt");
  dialog.setWindowTitle("QN2D 数据");
  dialog.setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* edit = new QPlainTextEdit(&dialog);
  edit->setObjectName("111");
  edit->setReadOnly(true);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Replaced in a copy, because replace changes the string it is called on and text is const.
  edit->setPlainText(QString(text).replace("\r\n", "\n"));
  layout->addWidget(edit);
  dialog.resize(420, 320);
  Ui().ShowModal(&dialog);
}

}  // namespace numora::plot2d
