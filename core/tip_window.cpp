/*
 * Builds the tips dialog in code: a sunken panel with a drawn picture, a heading and the tip's
 * text, above a row with the check box and two buttons. The place in the sequence is held in Tag
 * alone: NextClick passes it to NextTip, shows the text that comes back and stores the index that
 * comes with it. The check box works apart from this and saves its state whenever it is toggled.
 */
#include "core/tip_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/startup_settings.h"
#include "core/tips.h"
#include "platform/qt_text.h"

namespace numora {

namespace {

// A light bulb.
QPixmap TipPicture() {
  QPixmap pixmap(48, 64);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 100, 20), 1.5));
  p.setBrush(QColor(255, 230, 90));
  p.drawEllipse(QRectF(6, 4, 36, 36));
  p.setBrush(QColor(170, 170, 180));
  p.drawRect(QRectF(16, 40, 16, 12));
  p.drawLine(16, 44, 32, 44);
  p.drawLine(16, 48, 32, 48);
  p.setPen(QPen(QColor(255, 255, 255), 2));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this one
  // starts at the top (90) and runs 70 degrees to the left, a highlight on the glass.
  p.drawArc(QRectF(12, 10, 20, 20), 90 * 16, 70 * 16);
  return pixmap;
}

}  // namespace

TFrmTip::TFrmTip(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmTip");
  setWindowTitle("日积月累");
  // CustomizeWindowHint turns off the default title-bar set, so the buttons are just the close and
  // minimise ones named here.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);

  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  auto* image = new QLabel(panel);
  image->setObjectName("Image1");
  image->setPixmap(TipPicture());
  image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  auto* know = new QLabel("您知道吗？", panel);
  know->setObjectName("Label1");
  QFont bold = know->font();
  bold.setBold(true);
  know->setFont(bold);
  // Tag is still 0 here, so the first click shows kTips[0], and this text's tip comes round on the
  // sixth click.
  Label3 = new QLabel(Q(InitialTipText()), panel);
  Label3->setObjectName("Label3");
  Label3->setWordWrap(true);
  Label3->setAlignment(Qt::AlignTop | Qt::AlignLeft);

  auto* text = new QVBoxLayout;
  text->addWidget(know);
  text->addWidget(Label3, 1);
  auto* inner = new QHBoxLayout(panel);
  inner->addWidget(image);
  inner->addLayout(text, 1);

  CheckBox1 = new QCheckBox("启动时显示(&S)", this);
  CheckBox1->setObjectName("CheckBox1");
  // Checked before toggled is connected below, so building the window writes nothing to the
  // settings.
  CheckBox1->setChecked(true);
  auto* ok = new QPushButton("确定", this);
  ok->setObjectName("Button1");
  auto* next = new QPushButton("下一条", this);
  next->setObjectName("Button2");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CheckBox1);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(next);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel, 1);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(next, &QPushButton::clicked, this, &TFrmTip::NextClick);
  // Setting Checked by code counts as a click too, as the start-up relies on.
  connect(CheckBox1, &QCheckBox::toggled, this, &TFrmTip::CheckBox1Click);
}

void TFrmTip::NextClick() {
  // NextTip wraps the index itself, so a Tag set from outside needs no range check: 7 shows tip 1
  // and leaves 2, -1 shows tip 5 and leaves 0.
  const TipStep step = NextTip(Tag);
  Label3->setText(Q(step.text));
  Tag = step.next;
}

void TFrmTip::CheckBox1Click() { SaveTipsChoice(MyIniPath(), CheckBox1->isChecked()); }

void TFrmTip::setVisible(bool visible) {
  // Tested before the base call, while isVisible() still tells the old state: showing a window
  // already visible keeps the size the user gave it.
  if (visible && !isVisible()) resize(368, 254);  // its size on every show
  QDialog::setVisible(visible);
}

}  // namespace numora
