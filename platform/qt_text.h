// Our texts in Qt's strings and back: the program keeps its texts as UTF-8
// (std::string) or, for the grid and the plot, as UTF-16. Q() gives a widget
// the QString of either, S() the UTF-8 of what a widget holds.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace numora {

inline QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString Q(std::u16string_view utf16) {
  return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

inline std::string S(const QString& text) { return text.toStdString(); }

}  // namespace numora
