// Texts of edit fields and cells as the commands read them: trimmed of
// blanks and control characters at both ends, and as numbers with a value
// of their own for a text that holds nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/number_text.h"

namespace numora {

// The text without the bytes up to ' ' (blanks and control characters) at
// either end; a view into `s`.
inline std::string_view Trimmed(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

inline std::string Trim(std::string_view s) { return std::string(Trimmed(s)); }

// The trimmed text by the strict conversion (its error for a text that is
// not a number); `blank` when nothing is left.
inline long double FieldReal(std::string_view text, long double blank = 0) {
  const std::string t = Trim(text);
  return t.empty() ? blank : StrToFloat(t);
}

inline std::int32_t FieldInteger(std::string_view text, std::int32_t blank = 0) {
  const std::string t = Trim(text);
  return t.empty() ? blank : StrToInt(t);
}

}  // namespace numora
