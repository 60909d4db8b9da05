// The counts message of the script editor: the selection's start and length
// when there is a selection, otherwise the number of lines and of characters
// without the line breaks.
#pragma once

#include <string>
#include <string_view>

namespace numora {

// Lines of a text: each line break ends one, and a last line without a break
// counts too ("" has 0 lines, "a" 1, "a\n" 1, "a\nb" 2). CR LF, LF and CR
// each count as one break.
int CountLines(std::u16string_view text);
// Characters other than line breaks ("abc" has 3, "a\r\nb" 2).
int CountCharacters(std::u16string_view text);

// "开始字符数：S  所选字符数：L" with a selection (length > 0), else
// "总行数：N  字符总数：C".
std::string CountsMessage(std::u16string_view text, int selection_start, int selection_length);

}  // namespace numora
