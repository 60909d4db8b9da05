/*
 * Paints the tool-bar icons at run time. ToolBarIcon finds the drawing function for a button name
 * and passes it to Draw, which sets up a transparent pixmap and a painter, lets the function paint
 * and wraps the result in a QIcon. Each function gets a new painter with the ink pen and no brush,
 * so it may change pen, brush or font without restoring them. Within a picture the order of the
 * shapes matters, as later ones cover earlier ones.
 */
#include "core/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace numora {

namespace {

// The drawing functions use literal coordinates for a 32-pixel square, so changing this value
// alone crops the pictures or leaves a margin; it does not scale them.
constexpr int kSize = 32;
const QColor kInk(40, 60, 90);
const QColor kPaper(250, 250, 245);
const QColor kAccent(40, 120, 200);

// A sheet of paper with a folded corner.
void Page(QPainter& p, QRectF r) {
  QPainterPath path;
  // The corner cut off is 30% of the width: for the sheet {6, 3, 20, 26} that is 6 pixels, so the
  // edge runs from (20, 3) to (26, 9).
  const qreal fold = r.width() * 0.3;
  path.moveTo(r.topLeft());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.bottomRight());
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  // The outline uses the caller's pen, but the brush stays kPaper after the call; a caller that
  // fills something else next sets its own.
  p.setBrush(kPaper);
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void TextLines(QPainter& p, QRectF r, int count) {
  for (int i = 0; i < count; ++i) {
    // Dividing by count + 1 leaves the same gap above the first line and below the last: three
    // lines in a height of 20 from y = 3 fall at 8, 13 and 18.
    const qreal y = r.top() + (i + 1) * r.height() / (count + 1);
    p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
  }
}

void DrawNew(QPainter& p) {
  Page(p, {6, 3, 20, 26});
  p.setPen(QPen(QColor(230, 160, 0), 2));
  // The three strokes cross at (26, 24), over the sheet's right edge, and form a star.
  p.drawLine(22, 20, 30, 28);
  p.drawLine(30, 20, 22, 28);
  p.drawLine(26, 18, 26, 30);
}

void DrawOpen(QPainter& p) {
  p.setBrush(QColor(235, 190, 80));
  p.drawRect(QRectF(3, 9, 24, 18));
  p.drawRect(QRectF(3, 6, 10, 4));
  QPolygonF flap;
  // The front flap leans to the right and is filled last, so it hides most of the folder's back.
  flap << QPointF(7, 14) << QPointF(30, 14) << QPointF(26, 27) << QPointF(3, 27);
  p.setBrush(QColor(250, 215, 120));
  p.drawPolygon(flap);
}

void DrawSave(QPainter& p) {
  p.setBrush(kAccent);
  p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(8, 4, 16, 10));
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(9, 19, 14, 9));
  p.drawRect(QRectF(19, 6, 3, 6));
}

void DrawPrint(QPainter& p) {
  Page(p, {9, 2, 14, 11});
  p.setBrush(QColor(150, 150, 160));
  // The body starts at y = 12, one pixel above the sheet's lower edge at 13, so the sheet seems to
  // stand in it.
  p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(8, 19, 16, 10));
  TextLines(p, {8, 19, 16, 10}, 2);
  p.setBrush(QColor(80, 200, 80));
  p.drawEllipse(QPointF(25, 15.5), 1.5, 1.5);
}

void DrawCut(QPainter& p) {
  p.setPen(QPen(kInk, 2));
  p.drawLine(10, 4, 20, 20);
  p.drawLine(22, 4, 12, 20);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 40, 40), 2));
  p.drawEllipse(QPointF(9, 24), 4.5, 4.5);
  p.drawEllipse(QPointF(23, 24), 4.5, 4.5);
}

void DrawCopy(QPainter& p) {
  Page(p, {3, 3, 16, 20});
  TextLines(p, {3, 3, 16, 20}, 3);
  // The front sheet comes after the rear one's lines: its opaque fill hides their ends, which
  // would otherwise run across it from x = 13 to 16.
  Page(p, {13, 9, 16, 20});
  TextLines(p, {13, 9, 16, 20}, 3);
}

void DrawPaste(QPainter& p) {
  p.setBrush(QColor(190, 140, 80));
  p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
  p.setBrush(QColor(160, 160, 170));
  p.drawRect(QRectF(10, 2, 8, 5));
  Page(p, {14, 12, 15, 18});
  TextLines(p, {14, 12, 15, 18}, 3);
}

void DrawTableSize(QPainter& p) {
  p.setBrush(kPaper);
  p.drawRect(QRectF(3, 5, 26, 22));
  p.setBrush(QColor(200, 220, 245));
  p.drawRect(QRectF(3, 5, 26, 5));
  p.drawRect(QRectF(3, 5, 7, 22));
  // The first line each way, at 10, lies on the inner edge of the tinted header row and header
  // column.
  for (int x : {10, 16, 22}) p.drawLine(x, 5, x, 27);
  for (int y : {10, 16, 21}) p.drawLine(3, y, 29, y);
}

void DrawFont(QPainter& p) {
  QFont f = p.font();
  f.setPixelSize(24);
  f.setBold(true);
  f.setFamily("Serif");
  p.setFont(f);
  p.setPen(kInk);
  // The box is 4 pixels shorter than the picture, which lifts the letter clear of the coloured bar
  // at y = 29.
  p.drawText(QRectF(0, 0, kSize, kSize - 4), Qt::AlignCenter, "A");
  p.setPen(QPen(kAccent, 3));
  p.drawLine(6, 29, 26, 29);
}

void DrawColour(QPainter& p) {
  const QColor colours[] = {QColor(220, 50, 50), QColor(50, 170, 60), QColor(50, 90, 220),
                            QColor(240, 200, 40)};
  const QPointF centres[] = {{11, 11}, {21, 11}, {11, 21}, {21, 21}};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(colours[i]);
    // Neighbouring centres are 10 apart with a radius of 7, so side by side the discs overlap by 4
    // pixels and the later colour lies on top.
    p.drawEllipse(centres[i], 7, 7);
  }
}

void DrawHelp(QPainter& p) {
  p.setBrush(kAccent);
  p.drawEllipse(QRectF(3, 3, 26, 26));
  QFont f = p.font();
  f.setPixelSize(20);
  f.setBold(true);
  p.setFont(f);
  // Set after the disc is drawn, so the disc keeps its ink outline and only the question mark is
  // white.
  p.setPen(Qt::white);
  p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, "?");
}

void DrawExit(QPainter& p) {
  p.setBrush(QColor(150, 100, 60));
  p.drawRect(QRectF(4, 3, 14, 26));
  p.setBrush(QColor(240, 200, 40));
  p.drawEllipse(QPointF(15, 16), 1.5, 1.5);
  p.setPen(QPen(QColor(200, 40, 40), 3));
  // The arrow starts on the door's right edge, x = 18; both strokes of its head begin at the tip
  // (29, 16).
  p.drawLine(18, 16, 29, 16);
  p.drawLine(29, 16, 24, 11);
  p.drawLine(29, 16, 24, 21);
}

QIcon Draw(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.2));
  draw(p);
  // Painting is finished and the pixmap released before the icon takes its copy.
  p.end();
  return QIcon(pixmap);
}

}  // namespace

// The name is compared exactly, case included, so an entry here has to be spelled as the button
// table spells it. The pixmap is painted anew on each call; a caller that needs the icon often
// keeps it.
QIcon ToolBarIcon(std::string_view button_name) {
  static const struct {
    std::string_view name;
    void (*draw)(QPainter&);
  } kPictures[] = {
      {"btnNewProject", DrawNew},  {"btnLoadProject", DrawOpen},   {"btnSaveProject", DrawSave},
      {"btnCaculate", DrawPrint},  {"ToolButton2", DrawCut},       {"ToolButton3", DrawCopy},
      {"ToolButton4", DrawPaste},  {"ToolButton6", DrawTableSize}, {"ToolButton7", DrawFont},
      {"ToolButton8", DrawColour}, {"ToolButton9", DrawHelp},      {"ToolButton10", DrawExit},
  };
  for (const auto& picture : kPictures)
    if (picture.name == button_name) return Draw(picture.draw);
  return {};
}

}  // namespace numora
