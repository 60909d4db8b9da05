/*
 * Trims a text, copies it one UTF-8 character at a time while a running count of GBK bytes still
 * fits the width, and fills the remainder with blanks.
 */
#include "analysis/pad_text.h"

#include <algorithm>

#include "platform/code_page.h"
#include "platform/field_text.h"

namespace numora {

namespace {

// Length in bytes of the UTF-8 character starting with `lead`.
std::size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::string PadText(std::string_view text, int width) {
  const std::string_view s = Trimmed(text);
  // A negative width becomes 0, because width - used is later converted to an unsigned count of
  // blanks.
  width = std::max(width, 0);
  std::string out;
  int used = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = std::min(CharLength(static_cast<unsigned char>(s[i])), s.size() - i);
    const std::string_view ch = s.substr(i, len);
    const int bytes = len == 1 ? 1 : GbkByteCount(ch);
    if (used + bytes > width) break;
    out += ch;
    used += bytes;
    i += len;
  }
  out.append(static_cast<std::size_t>(width - used), ' ');
  return out;
}

}  // namespace numora
