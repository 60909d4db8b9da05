// Where the engine's output and results go: the result pane, reached by the
// plain callbacks the engine calls (an output function under the key
// "QnMessage" and the result callbacks of ExeModule). They may be called from
// the thread that runs the script; the pane appends each text as it comes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace numora {

class ResultPane {
 public:
  virtual ~ResultPane() = default;
  // Appends a text (UTF-16, line breaks as CR LF). Called from any thread, in
  // the order of the output.
  virtual void Append(std::u16string_view text) = 0;
};

// The pane the callbacks write to (null: output is dropped). Returns the
// previous one.
ResultPane* SetResultPane(ResultPane* pane);

extern "C" {
// The output function: the text appended as it is.
void OutputToResults(const char16_t* text);
// CR LF, "i:", the integer.
void OutputIntResult(int64_t value);
// CR LF, the real as general number text.
void OutputRealResult(double value);
// CR LF, "c:", the real part, "+" when the imaginary part is not negative,
// the imaginary part and "i".
void OutputComplexResult(double re, double im);
}

// Appends to the current pane, if any.
void AppendResult(std::u16string_view text);

}  // namespace numora
