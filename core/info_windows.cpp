/*
 * Builds the read-only text windows and the About box, and supplies the table of factories through
 * which these and two other windows are created. The text windows share one base class that does
 * all the layout and differ only in object name, caption and text. The About box draws its own
 * picture and goes through the workbench to open the system information window.
 */
#include "core/info_windows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/chart_window.h"
#include "core/info_texts.h"
#include "core/startup.h"
#include "core/system_info_window.h"
#include "core/workbench.h"
#include "platform/qt_text.h"

namespace numora {

namespace {

// The program's emblem: a curve over a grid on a blue tile.
QPixmap AboutPicture() {
  QPixmap pixmap(64, 64);
  // A new pixmap has undefined contents; without this fill the corners outside the rounded tile
  // would show garbage.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 64, 64);
  back.setColorAt(0, QColor(60, 120, 200));
  back.setColorAt(1, QColor(20, 50, 120));
  p.setPen(Qt::NoPen);
  p.setBrush(back);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1));
  // The lines fall at 14, 26, 38 and 50. The next value, 62, ends the loop, and running from 8 to
  // 56 keeps the lines inside the tile.
  for (int i = 14; i < 60; i += 12) {
    p.drawLine(i, 8, i, 56);
    p.drawLine(8, i, 56, i);
  }
  QPainterPath curve;
  curve.moveTo(8, 50);
  curve.cubicTo(22, 50, 26, 14, 40, 18);
  // This piece leaves (40, 18) at nearly the slope at which the first one arrives, 2/8 against
  // 4/14, so the joint looks smooth.
  curve.cubicTo(48, 20, 52, 30, 56, 26);
  p.setPen(QPen(QColor(255, 210, 60), 3, Qt::SolidLine, Qt::RoundCap));
  // The gradient brush of the tile is still set, and drawPath would fill the area under the open
  // curve with it.
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
  return pixmap;
}

}  // namespace

WindowFactoryTable InfoWindowFactories() {
  // The keys are class names, with the leading T, while ShowWindowModal is given object names such
  // as "FrmXTXI". No parent is passed to the windows, so whoever calls a factory has to take care
  // of the result. The stated return type gives the lambdas one signature although each creates a
  // different class.
  return {
      {"TPlot", [](Workbench&) -> QWidget* { return new TPlot; }},
      {"TFrmJiaoChen", [](Workbench&) -> QWidget* { return new TFrmJiaoChen; }},
      {"TFrmXieYi", [](Workbench&) -> QWidget* { return new TFrmXieYi; }},
      {"TFrmHelp", [](Workbench&) -> QWidget* { return new TFrmHelp; }},
      {"TFrmZCFA", [](Workbench&) -> QWidget* { return new TFrmZCFA; }},
      {"TfrmAbout", [](Workbench& wb) -> QWidget* { return new TfrmAbout(wb); }},
      {"TFrmXTXI", [](Workbench&) -> QWidget* { return new TFrmXTXI; }},
  };
}

TInfoTextWindow::TInfoTextWindow(std::string_view instance, std::string_view caption, std::string_view text,
                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName(Q(instance));
  setWindowTitle(Q(caption));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setPlainText(Q(text));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
  resize(640, 460);
}

TFrmJiaoChen::TFrmJiaoChen(QWidget* parent)
    : TInfoTextWindow("FrmJiaoChen", "教程", TutorialText(), parent) {}
TFrmXieYi::TFrmXieYi(QWidget* parent) : TInfoTextWindow("FrmXieYi", "声明", StatementText(), parent) {}
TFrmHelp::TFrmHelp(QWidget* parent) : TInfoTextWindow("FrmHelp", "帮助", HelpText(), parent) {}
TFrmZCFA::TFrmZCFA(QWidget* parent) : TInfoTextWindow("FrmZCFA", "技术支持", ScriptGuideText(), parent) {}

TfrmAbout::TfrmAbout(Workbench& workbench, QWidget* parent) : QDialog(parent), workbench_(workbench) {
  setObjectName("frmAbout");
  setWindowTitle("关于");

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(AboutPicture());
  Image1->setAlignment(Qt::AlignTop);
  auto* product = new QLabel(Q(kAboutProduct), this);
  product->setObjectName("ProductName");
  // font() hands back the label's current font, so the heading is scaled from it, 9 points
  // becoming 11.7, and has to be set again to take effect.
  QFont big = product->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.3);
  product->setFont(big);
  auto* version = new QLabel(Q(kAboutVersion), this);
  version->setObjectName("Version");
  auto* note = new QLabel(Q(kAboutNote), this);
  note->setObjectName("Comments");
  note->setWordWrap(true);

  Button1 = new QPushButton("确定", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button2 = new QPushButton("系统信息", this);
  Button2->setObjectName("Button2");

  auto* texts = new QVBoxLayout;
  texts->addWidget(product);
  texts->addWidget(version);
  texts->addWidget(note);
  texts->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(Image1);
  top->addSpacing(12);
  top->addLayout(texts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  resize(380, 200);

  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  // The About box stays open underneath, as only Button1 closes it. The workbench is held by
  // reference and must outlive this window.
  connect(Button2, &QPushButton::clicked, this, &TfrmAbout::Button2Click);
}

void TfrmAbout::Button2Click() { workbench_.ShowWindowModal("FrmXTXI"); }

}  // namespace numora
