/*
 * Turns reals, blanks and line breaks into text and passes it all through Print, which looks up
 * the sink and calls it at once.
 */
#include "extensions/common/output.h"

#include <string>

#include "extensions/common/format_real.h"
#include "extensions/common/kernel_api.h"
#include "outside/engine/abi.h"

namespace numora::ext {

namespace {

TvxMessageSink OutputSink() {
  const KernelApi& k = Kernel();
  if (!k.SearchKey) return nullptr;
  return reinterpret_cast<TvxMessageSink>(k.SearchKey("QnMessage", 9, TVX_KEY_SINK));
}

}  // namespace

bool Print(std::u16string_view text) {
  TvxMessageSink sink = OutputSink();
  if (!sink) return false;
  // The sink gets a bare pointer, so the text needs a terminator, which a string_view need not
  // have.
  const std::u16string terminated(text);
  sink(terminated.c_str());
  return true;
}

bool PrintLineBreak() { return Print(u"\r\n"); }

bool PrintReal(int n, double x) { return Print(FormatReal(n, x)); }

bool PrintBlanks(int count) { return Print(std::u16string(count > 0 ? count : 0, u' ')); }

}  // namespace numora::ext
