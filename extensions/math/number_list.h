// Numbers read out of a text, as arrayinitns fills an array from a string:
// blanks, tabs, line breaks and commas separate them; a number is the longest
// run of the characters 0-9 + - . E e, converted as a decimal real.
#pragma once

#include <cstdint>
#include <string_view>

namespace numora::math {

struct NumberListResult {
  int64_t stored = 0;    // values written to out
  bool invalid = false;  // stopped at a character that starts no number
};

// Writes at most `count` numbers of `text` into out, in order; stops at the
// end of the text or at a character that starts no number.
NumberListResult ReadNumberList(std::u16string_view text, double* out, int64_t count);

}  // namespace numora::math
