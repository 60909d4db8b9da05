/*
 * Tallies line breaks and other characters in one pass over UTF-16 text, then derives the line
 * count and the counts message from that tally. A character here is one UTF-16 unit, so a
 * surrogate pair counts as two.
 */
#include "scripthost/script_counts.h"

namespace numora {

namespace {

// Counts the breaks of a text and the characters outside them.
struct Tally {
  int breaks = 0;
  int characters = 0;
  bool ends_with_break = false;
};

bool IsBreakChar(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2029' || c == u'\u2028'; }

Tally Count(std::u16string_view text) {
  Tally t;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (!IsBreakChar(c)) {
      ++t.characters;
      continue;
    }
    // Steps over the LF of a CR LF pair, so "x\r\n\r\n" gives two breaks and not four.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    ++t.breaks;
  }
  t.ends_with_break = !text.empty() && IsBreakChar(text.back());
  return t;
}

}  // namespace

int CountLines(std::u16string_view text) {
  if (text.empty()) return 0;
  const Tally t = Count(text);
  // "a\n\nb" has two breaks and an open last line, so 3.
  return t.breaks + (t.ends_with_break ? 0 : 1);
}

int CountCharacters(std::u16string_view text) { return Count(text).characters; }

std::string CountsMessage(std::u16string_view text, int selection_start, int selection_length) {
  if (selection_length > 0)
    return "开始字符数：" + std::to_string(selection_start) + "  所选字符数：" +
           std::to_string(selection_length);
  return "总行数：" + std::to_string(CountLines(text)) + "  字符总数：" +
         std::to_string(CountCharacters(text));
}

}  // namespace numora
