#include "extensions/opt/result_output.h"

#include <string>

#include "extensions/common/format_real.h"
#include "extensions/common/output.h"

namespace numora::qnopt {

namespace {

// One number, then its padding as a text of its own. False when there is no
// output key (nothing more is tried then).
bool PrintPadded(double x, bool pad) {
  const std::u16string text = ext::FormatReal(kResultDigits, x);
  if (!ext::Print(text)) return false;
  const int length = static_cast<int>(text.size());
  if (pad && length < kResultWidth) return ext::PrintBlanks(kResultWidth - length);
  return true;
}

}  // namespace

void PrintResultPoint(const double* x, int32_t n, double value, bool pad_value) {
  if (!ext::PrintLineBreak()) return;
  for (int32_t j = 0; j < n; ++j)
    if (!PrintPadded(x[j], true)) return;
  PrintPadded(value, pad_value);
}

}  // namespace numora::qnopt
