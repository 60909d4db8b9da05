// The font dialog's answer and Qt fonts, both ways.
#pragma once

#include <QColor>
#include <QFont>

#include "platform/ui_service.h"

namespace numora {

FontChoice ToFontChoice(const QFont& font, const QColor& color);
QFont ToQFont(const FontChoice& choice, const QFont& base = QFont());
QColor ToQColor(std::uint32_t rgb);
std::uint32_t ToRgb(const QColor& color);

}  // namespace numora
