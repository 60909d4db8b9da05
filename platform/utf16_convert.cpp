/*
 * Converts in both directions with one shape: a leading ASCII run is copied unit by unit, and the
 * rest goes through code points. DecodeUtf8 advances the caller's index itself, so the loops
 * around it have no increment of their own. Malformed input never stops a conversion; it turns
 * into U+FFFD and reading goes on.
 */
#include "platform/utf16_convert.h"

#include <cstdint>

namespace numora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // U+1F600 leaves 0xF600: the upper ten bits 0x3D give D83D, the lower ten 0x200 give DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// The code point at utf8[i], i moved past it; an invalid sequence is U+FFFD
// and i moves one byte on, to resynchronise at the next.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& i) {
  const std::size_t n = utf8.size();
  const auto b0 = static_cast<std::uint8_t>(utf8[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // Stays 0 for a stray continuation byte or a lead of F8 and above, which makes the sequence
  // invalid.
  int length = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07, min = 0x10000;
  }
  // The length is checked before any continuation byte is read, so a sequence cut off at the end
  // never reads past the view.
  bool valid = length > 0 && i + length <= n;
  for (int k = 1; valid && k < length; ++k) {
    const auto b = static_cast<std::uint8_t>(utf8[i + k]);
    if ((b & 0xC0) != 0x80) {
      valid = false;
    } else {
      cp = (cp << 6) | (b & 0x3F);
    }
  }
  // Rejects overlong forms, values past Unicode's end and encoded surrogates: C0 AF decodes to
  // 0x2F, below the two-byte minimum 0x80.
  if (valid && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
  if (!valid) {
    // Only the lead byte is given up, so in E4 41 the 'A' survives; a truncated E4 BD yields two
    // U+FFFD.
    ++i;
    return kReplacement;
  }
  i += length;
  return cp;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+4E2D splits into 4, 0x38 and 0x2D, giving E4 B8 AD.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  Utf8ToUtf16(utf8, out);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  Utf16ToUtf8(text, out);
  return out;
}

void Utf8ToUtf16(std::string_view utf8, std::u16string& out) {
  const std::size_t n = utf8.size();
  out.resize(n);  // never more UTF-16 units than UTF-8 bytes
  std::size_t i = 0;
  // ASCII runs are copied straight.
  while (i < n && static_cast<std::uint8_t>(utf8[i]) < 0x80) {
    out[i] = static_cast<char16_t>(utf8[i]);
    ++i;
  }
  if (i == n) return;
  // Cuts off the unfilled tail so appending continues right behind the ASCII prefix; the capacity
  // stays.
  out.resize(i);
  while (i < n) AppendUtf16(out, DecodeUtf8(utf8, i));
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out.push_back(DecodeUtf8(utf8, i));
  return out;
}

void Utf16ToUtf8(std::u16string_view text, std::string& out) {
  const std::size_t n = text.size();
  // Enough for the ASCII prefix only: one unit can need three bytes, so the later appends may grow
  // the string.
  out.resize(n);
  std::size_t i = 0;
  while (i < n && text[i] < 0x80) {
    out[i] = static_cast<char>(text[i]);
    ++i;
  }
  if (i == n) return;
  out.resize(i);
  for (; i < n; ++i) {
    const char16_t u = text[i];
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The low half is then skipped, or the
      // next round would take it for an unpaired surrogate.
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // Consumes just this unit, so whatever follows an unpaired high surrogate is still converted
      // normally.
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
}

}  // namespace numora
