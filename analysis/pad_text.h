// Fixed-width columns of text reports: widths count the bytes a text takes
// in the Chinese code page (GBK), where a Chinese character is two bytes and
// two screen columns wide.
#pragma once

#include <string>
#include <string_view>

namespace numora {

// The text with blanks and control characters removed at both ends, then cut
// to its first `width` bytes or padded on the right with blanks to exactly
// `width` bytes. A character that would be split by the cut is left out and
// its place filled with a blank, so the column keeps its width.
std::string PadText(std::string_view text, int width);

}  // namespace numora
