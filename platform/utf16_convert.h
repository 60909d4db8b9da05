// UTF-8 <-> UTF-16 (and UTF-8 to code points) without Qt: the one home of
// these conversions.
#pragma once

#include <string>
#include <string_view>

namespace numora {

// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// The code points, invalid sequences as U+FFFD.
std::u32string Utf8ToUtf32(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// The same into an existing string (its contents replaced, its capacity
// reused), for converting many texts without allocating for each.
void Utf8ToUtf16(std::string_view utf8, std::u16string& out);
void Utf16ToUtf8(std::u16string_view text, std::string& out);

// Appends the UTF-8 bytes of one code point, as given (no check).
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace numora
