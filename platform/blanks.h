// The one definition of a blank in the program's texts: the space and every
// control character before it (code points up to U+0020: TAB, CR, LF, NUL
// ...), the characters the class library's trim removes. Every trim of a cell,
// field, formula or setting text, and the number conversion's surrounding
// blanks, use this definition, so a cell "5\r" is the number 5 for every
// command and the text 5 for find and replace alike.
#pragma once

#include <string_view>

namespace numora {

// UTF-8 bytes: a byte of a multi-byte character (0x80 and above) is never blank.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
// UTF-16 code units (also QChar::unicode()).
constexpr bool IsBlank(char16_t c) { return c <= u' '; }

namespace blanks_detail {
template <class Char>
constexpr std::basic_string_view<Char> Trim(std::basic_string_view<Char> s) {
  std::size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}
}  // namespace blanks_detail

// The text without its blanks at either end; a view into `s`.
constexpr std::string_view Trimmed(std::string_view s) { return blanks_detail::Trim(s); }
constexpr std::u16string_view Trimmed(std::u16string_view s) { return blanks_detail::Trim(s); }

// Whether the text holds a blank anywhere.
constexpr bool HasBlank(std::string_view s) {
  for (char c : s)
    if (IsBlank(c)) return true;
  return false;
}

}  // namespace numora
