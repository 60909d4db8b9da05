/*
 * Converts text to LF line breaks one character at a time, keeping its only state in the caller's
 * flag so that a text may arrive in pieces.
 */
#include "scripthost/pane_text.h"

namespace numora {

// Start a new text with `after_cr` false and pass the same variable for each following piece. The
// pieces "a\r" and "\nb" give "a\n" and "b". The CR is written as LF at once, and the LF that
// follows is then skipped.
std::u16string PaneLineBreaks(std::u16string_view text, bool& after_cr) {
  std::u16string out;
  out.reserve(text.size());
  for (const char16_t c : text) {
    if (c == u'\n' && after_cr) {
      // Clearing the flag limits the skip to one LF, so "\r\n\n" still gives two line breaks.
      after_cr = false;
      continue;
    }
    after_cr = c == u'\r';
    out += after_cr ? u'\n' : c;
  }
  return out;
}

}  // namespace numora
