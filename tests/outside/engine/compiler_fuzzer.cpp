// libFuzzer entry: any UTF-16 text compiles or fails with a known code.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "outside/engine/compile_error_codes.h"
#include "outside/engine/kernel/compiler.h"

// Reads the input bytes as UTF-16 units, compiles them against a registry built once and kept for
// later inputs, and aborts when a failed compile reports a code outside the known range or a
// reversed error span.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tavrix::Registry registry = [] {
    tavrix::Registry r;
    r.SetFunction(
        u"m::f", [](int32_t, double*, void*) { return 0.0; }, 1);
    r.SetRealConst(u"m::k", 1.0);
    return r;
  }();
  // An odd last byte is dropped: 5 bytes give 2 units.
  std::u16string source(size / 2, u'\0');
  if (!source.empty()) std::memcpy(source.data(), data, source.size() * 2);
  tavrix::CompileError error;
  auto module = tavrix::CompileModule(source, registry, error);
  if (!module && (error.code < tavrix::kCompileRecursiveModule || error.code > tavrix::kCompileTooLong ||
                  error.code == 0))
    std::abort();
  // A negative begin leaves the span unchecked; an empty one passes.
  if (!module && error.begin >= 0 && error.end < error.begin) std::abort();
  return 0;
}
