// outm: prints an array through the engine's output, one line per
// combination of the indices of all dimensions but the last, each element
// in a field of digits + 9 characters, optionally behind a label that names
// the line's indices ("(0,*)  ").
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace numora::math {

struct PrintLayout {
  int digits = 6;      // significant digits of each element
  bool right = true;   // blanks before the text (else after it)
  bool label = false;  // the "(i,j,*)  " label before each line
};

// Emits the pieces of the printout of an array with these sizes and
// row-major data, each piece a separate text: "\r\n\r\n" first, then per
// line the label pieces, each element's text and its blanks, and "\r\n".
// `stop`, when given, is asked every few thousand elements and lines; when it
// answers true the printout ends there and the result is false.
bool PrintArray(std::span<const int32_t> sizes, const double* data, const PrintLayout& layout,
                const std::function<void(std::u16string_view)>& emit, const std::function<bool()>& stop = {});

// outm(A [, digits [, right [, label]]]): returns A, or -1 without printing
// when no output is installed; run errors "math::outm" 1 (argument count),
// 2 (no array), 3 (more than 16 dimensions). A stop asked for while it prints
// (the watchdog's) ends the printout.
double Outm(int32_t m, double* xx, void* caller);

}  // namespace numora::math
