// Reading a rich-text (RTF) file as plain text: the paragraphs and their
// characters, without fonts, colours, pictures or other formatting. Qt-free.
#pragma once

#include <string>
#include <string_view>

namespace numora {

// A rich-text file starts with "{\rtf" (blanks and a UTF-8 byte-order mark
// before it allowed).
bool LooksLikeRtf(std::string_view text);

// The plain text of a rich-text document, UTF-8, paragraphs ended by '\n'
// (no break after the last one). \par and \line break lines, \tab is a TAB,
// \'hh bytes are read in the document's code page (\ansicpg; GBK when none
// is given, or when it is not known), \uN is the character N and skips the
// \ucN replacement characters that follow it. Destinations that are not text
// (font and colour tables, style sheets, document information, pictures,
// fields' instructions, every {\* ...} group) are skipped. Malformed input
// never fails: what can be read is returned.
std::string RtfToText(std::string_view rtf);

}  // namespace numora
