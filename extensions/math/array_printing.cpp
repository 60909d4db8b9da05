#include "extensions/math/array_printing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "extensions/common/format_real.h"
#include "extensions/common/kernel_api.h"
#include "extensions/common/output.h"
#include "extensions/common/run_error.h"
#include "extensions/math/math_objects.h"

namespace numora::math {

namespace {

// Elements and lines printed between two questions whether to stop.
constexpr int64_t kStopCheck = 1024;

std::u16string Decimal(int64_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

// text padded with blanks to `width` characters, as two pieces.
void EmitPadded(std::u16string_view text, int width, bool right,
                const std::function<void(std::u16string_view)>& emit) {
  const std::u16string blanks(static_cast<size_t>(std::max<int64_t>(0, width - int64_t(text.size()))), u' ');
  if (right && !blanks.empty()) emit(blanks);
  emit(text);
  if (!right && !blanks.empty()) emit(blanks);
}

bool OutputInstalled() {
  const ext::KernelApi& k = ext::Kernel();
  return k.SearchKey && k.SearchKey("QnMessage", 9, TVX_KEY_SINK) != nullptr;
}

}  // namespace

bool PrintArray(std::span<const int32_t> sizes, const double* data, const PrintLayout& layout,
                const std::function<void(std::u16string_view)>& emit, const std::function<bool()>& stop) {
  emit(u"\r\n\r\n");
  // An array without elements prints no lines: its leading sizes may
  // multiply to far more lines than anyone could read.
  if (sizes.empty() || std::find(sizes.begin(), sizes.end(), 0) != sizes.end()) return true;
  // Elements and lines printed since stop was last asked.
  int64_t since_asked = 0;
  const auto stopped = [&] {
    if (!stop || ++since_asked < kStopCheck) return false;
    since_asked = 0;
    return stop();
  };
  const int32_t largest = *std::max_element(sizes.begin(), sizes.end());
  const int label_width = static_cast<int>(Decimal(largest).size());
  const int field_width = layout.digits + 9;
  const size_t lead = sizes.size() - 1;  // the dimensions that name a line
  const int64_t line_length = sizes.back();
  int64_t lines = 1;
  for (size_t d = 0; d < lead; ++d) lines *= sizes[d];

  std::vector<int64_t> index(lead, 0);
  for (int64_t line = 0; line < lines; ++line) {
    if (stopped()) return false;
    if (layout.label) {
      emit(u"(");
      for (size_t d = 0; d < lead; ++d) {
        EmitPadded(Decimal(index[d]), label_width, layout.right, emit);
        emit(u",");
      }
      emit(u"*)  ");
    }
    const double* values = data + line * line_length;
    for (int64_t j = 0; j < line_length; ++j) {
      if (stopped()) return false;
      EmitPadded(ext::FormatReal(layout.digits, values[j]), field_width, layout.right, emit);
    }
    emit(u"\r\n");
    // The next combination of the leading indices, the last one fastest.
    for (size_t d = lead; d-- > 0;) {
      if (++index[d] < sizes[d]) break;
      index[d] = 0;
    }
  }
  return true;
}

double Outm(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 0 || m > 3) return ext::RunError(1, u"math::outm", 1, caller);
  const Operand a = ClassifyOperand(xx[0]);
  if (a.kind != OperandKind::Array) return ext::RunError(1, u"math::outm", 2, caller);
  if (a.array.dims > TVX_MAX_DIMS) return ext::RunError(1, u"math::outm", 3, caller);
  if (!OutputInstalled()) return -1;

  PrintLayout layout;
  if (m >= 1 && xx[1] > 1 && xx[1] < 18) layout.digits = static_cast<int>(xx[1]);
  if (m >= 2) layout.right = xx[2] != 0;
  if (m >= 3) layout.label = xx[3] != 0;
  PrintArray(
      {a.array.sizes, static_cast<size_t>(a.array.dims)}, a.array.data, layout,
      [](std::u16string_view piece) { ext::Print(piece); }, [] { return ext::RunErrorPending(); });
  return xx[0];
}

}  // namespace numora::math
