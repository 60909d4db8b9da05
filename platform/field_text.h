// Texts of edit fields and cells as the commands read them: trimmed of
// blanks (platform/blanks.h) at both ends, and as numbers with a value of
// their own for a text that holds nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/blanks.h"
#include "platform/number_text.h"

namespace numora {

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
