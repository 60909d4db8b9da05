/*
 * Builds the text of engine output and results and passes it to one process-wide pane pointer, so
 * the plain C callbacks need no context argument.
 */
#include "scripthost/result_output.h"

#include <atomic>

#include "platform/number_text.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

std::atomic<ResultPane*> g_pane{nullptr};

std::u16string RealText(double value) { return Utf8ToUtf16(GeneralText(value)); }

}  // namespace

ResultPane* SetResultPane(ResultPane* pane) { return g_pane.exchange(pane); }

void AppendResult(std::u16string_view text) {
  // Loads the pointer once, so that the null test and the call see the same pane.
  if (ResultPane* pane = g_pane.load()) pane->Append(text);
}

extern "C" {

void OutputToResults(const char16_t* text) {
  if (text) AppendResult(text);
}

void OutputIntResult(int64_t value) { AppendResult(u"\r\ni:" + Utf8ToUtf16(std::to_string(value))); }

void OutputRealResult(double value) { AppendResult(u"\r\n" + RealText(value)); }

void OutputComplexResult(double re, double im) {
  AppendResult(u"\r\nc:" + RealText(re) + (im >= 0 ? u"+" : u"") + RealText(im) + u"i");
}

}  // extern "C"

}  // namespace numora
