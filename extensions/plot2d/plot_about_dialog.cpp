#include "extensions/plot2d/plot_about_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui_service.h"

namespace numora::plot2d {

namespace {

// What a title bar takes besides its caption: the window icon, the buttons
// and the margins.
constexpr int kTitleBarRoom = 130;

int MinimumWidthFor(const QString& caption) {
  return QFontMetrics(QApplication::font()).horizontalAdvance(caption) + kTitleBarRoom;
}

}  // namespace

void ShowPlotAboutDialog(QWidget* owner) {
  QDialog dialog(owner);
  dialog.setObjectName("DlgAbout");
  dialog.setWindowTitle("关于 QN2D");
  dialog.setFont(QFont("宋体", 9));
  auto* layout = new QVBoxLayout(&dialog);
  auto* icon = new QLabel(&dialog);
  icon->setObjectName("IconMain");
  icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  layout->addWidget(icon);
  layout->addWidget(new QLabel("QN2D V1.0", &dialog));
  auto* ok = new QPushButton("确定", &dialog);
  ok->setObjectName("105");
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  layout->addWidget(ok);
  // Wide enough for the title bar to show the caption beside its icon and
  // buttons; the contents alone would make it about 100 pixels wide.
  dialog.setMinimumWidth(MinimumWidthFor(dialog.windowTitle()));
  Ui().ShowModal(&dialog);
}

}  // namespace numora::plot2d
