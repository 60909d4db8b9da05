#include "extensions/math/number_list.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace numora::math {

namespace {

bool IsSeparator(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u','; }

bool IsNumberCharacter(char16_t c) {
  return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'E' || c == u'e';
}

// The value of a run as the classic conversion reads it: the longest prefix
// that is a number counts, a run without one is 0. Read in the C locale, so
// the decimal point is "." whatever the program's locale says.
double RunValue(std::u16string_view run) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  const std::string text(run.begin(), run.end());
  return c_locale ? strtod_l(text.c_str(), nullptr, c_locale) : std::strtod(text.c_str(), nullptr);
}

}  // namespace

NumberListResult ReadNumberList(std::u16string_view text, double* out, int64_t count) {
  NumberListResult result;
  size_t at = 0;
  while (result.stored < count) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    if (at >= text.size() || text[at] == 0) break;
    if (!IsNumberCharacter(text[at])) {
      result.invalid = true;
      break;
    }
    size_t end = at;
    while (end < text.size() && IsNumberCharacter(text[end])) ++end;
    out[result.stored++] = RunValue(text.substr(at, end - at));
    at = end;
  }
  return result;
}

}  // namespace numora::math
