// Printing from a script function: each piece of text goes straight to the
// output function stored under the engine key "QnMessage" (looked up again
// for every piece; nothing is printed while the key is missing). Nothing is
// buffered here.
#pragma once

#include <string_view>

namespace numora::ext {

// A UTF-16 text; false when there is no output key.
bool Print(std::u16string_view text);
// "\r\n".
bool PrintLineBreak();
// x with n significant digits, as FormatRealW writes it.
bool PrintReal(int n, double x);
// A run of `count` blanks.
bool PrintBlanks(int count);

}  // namespace numora::ext
