/*
 * Converts fonts and colours between Qt's types and the plain FontChoice with its packed RGB
 * number.
 */
#include "core/font_choice.h"

#include <algorithm>

namespace numora {

FontChoice ToFontChoice(const QFont& font, const QColor& color) {
  FontChoice choice;
  choice.family = font.family().toStdString();
  // Qt reports no positive point size for a font sized in pixels, so pixels are converted at 96
  // per inch: 16 becomes 12. The floor of 1 keeps tiny sizes positive.
  choice.point_size = font.pointSize() > 0 ? font.pointSize() : std::max(1, font.pixelSize() * 72 / 96);
  choice.bold = font.bold();
  choice.italic = font.italic();
  choice.underline = font.underline();
  choice.strike_out = font.strikeOut();
  choice.color = ToRgb(color);
  return choice;
}

QFont ToQFont(const FontChoice& choice, const QFont& base) {
  QFont font(base);
  // An empty family or a size of 0 keeps the base font's value.
  if (!choice.family.empty()) font.setFamily(QString::fromStdString(choice.family));
  if (choice.point_size > 0) font.setPointSize(choice.point_size);
  font.setBold(choice.bold);
  font.setItalic(choice.italic);
  font.setUnderline(choice.underline);
  font.setStrikeOut(choice.strike_out);
  return font;
}

QColor ToQColor(std::uint32_t rgb) {
  // Red is the high byte: 0xFF8000 gives 255, 128, 0.
  return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::uint32_t ToRgb(const QColor& color) {
  // Alpha is dropped, so a round trip returns an opaque colour.
  return (static_cast<std::uint32_t>(color.red()) << 16) | (static_cast<std::uint32_t>(color.green()) << 8) |
         static_cast<std::uint32_t>(color.blue());
}

}  // namespace numora
