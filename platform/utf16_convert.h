// UTF-8 <-> UTF-16 without Qt.
#pragma once

#include <string>
#include <string_view>

namespace numora {

// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// The same into an existing string (its contents replaced, its capacity
// reused), for converting many texts without allocating for each.
void Utf8ToUtf16(std::string_view utf8, std::u16string& out);
void Utf16ToUtf8(std::u16string_view text, std::string& out);

// Appends the UTF-8 bytes of one code point, as given (no check).
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace numora
