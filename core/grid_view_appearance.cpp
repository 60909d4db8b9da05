/*
 * Passes appearance changes on to the grid widget and keeps no copy of them, so the widget is the
 * only place they are stored. Both colours live in its palette, the font's under Text and the
 * background under Base; each setter changes one role in a copy and writes the palette back,
 * leaving the other role as it was.
 */
#include "core/grid_view_appearance.h"

#include <QPalette>

#include "core/font_choice.h"
#include "platform/grid_view.h"

namespace numora {

void GridViewAppearance::SelectAll() { view_.SelectAll(); }

void GridViewAppearance::SetDefaultColWidth(int width) { view_.SetDefaultColWidth(width); }

void GridViewAppearance::SetDefaultRowHeight(int height) { view_.SetDefaultRowHeight(height); }

FontChoice GridViewAppearance::Font() const {
  return ToFontChoice(view_.font(), view_.palette().color(QPalette::Text));
}

void GridViewAppearance::SetFont(const FontChoice& font) {
  view_.setFont(ToQFont(font, view_.font()));
  QPalette palette = view_.palette();
  palette.setColor(QPalette::Text, ToQColor(font.color));
  view_.setPalette(palette);
}

std::uint32_t GridViewAppearance::Color() const { return ToRgb(view_.palette().color(QPalette::Base)); }

void GridViewAppearance::SetColor(std::uint32_t rgb) {
  QPalette palette = view_.palette();
  palette.setColor(QPalette::Base, ToQColor(rgb));
  view_.setPalette(palette);
}

}  // namespace numora
