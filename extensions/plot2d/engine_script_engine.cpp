/*
 * Adapts the script engine interface to the bound kernel exports; where an export is not bound,
 * the call fails or does nothing. It also tracks one locked section at a time: Lock with mode 2
 * arms a watch, the first Call starts it, and Unlock ends it and notes an interruption until
 * TakeInterrupted collects it.
 */
#include "extensions/plot2d/engine_script_engine.h"

#include <cmath>

#include "extensions/common/data_extension.h"
#include "extensions/common/evaluation_watch.h"
#include "extensions/common/kernel_api.h"
#include "extensions/common/run_error.h"
#include "extensions/plot2d/plot2d_library.h"
#include "outside/engine/abi.h"

namespace numora::plot2d {

namespace {

bool FromGetFor(const char16_t* name, uint32_t handle, FunctionRef& out) {
  const ext::KernelApi& k = ext::Kernel();
  if (!k.GetFor) return false;
  void* unread = nullptr;
  FunctionRef f;
  // Fills a local first, so a failed lookup leaves out as it was.
  if (!k.GetFor(name, TVX_KIND_REAL, handle, &unread, &f.compiled, &f.params, &f.param_code)) return false;
  out = f;
  return true;
}

}  // namespace

bool EngineScriptEngine::FunctionByHandle(double handle, FunctionRef& out) {
  // A lookup by handle passes a null name, one by name passes handle 0. Only the low 32 bits serve
  // as the handle.
  return FromGetFor(nullptr, static_cast<uint32_t>(ext::RealBits(handle)), out);
}

bool EngineScriptEngine::FunctionByName(std::u16string_view name, FunctionRef& out) {
  // A string_view need not end in a zero, which the pointer passed on has to; hence the copy.
  const std::u16string terminated(name);
  return !terminated.empty() && FromGetFor(terminated.c_str(), 0, out);
}

std::u16string EngineScriptEngine::FunctionName(const FunctionRef& f) {
  const ext::KernelApi& k = ext::Kernel();
  if (!k.ExMsgWithTavrix) return {};
  const auto* name =
      static_cast<const char16_t*>(k.ExMsgWithTavrix(TVX_MSG_FUNCTION_NAME, f.compiled, nullptr, nullptr));
  return name ? std::u16string(name) : std::u16string();
}

double EngineScriptEngine::Call(const FunctionRef& f, double* params) {
  // The watch starts with the first evaluation of a section held with mode 2.
  if (watching_ && !watch_started_) {
    // Set at once so that later calls in the same section do not begin a second watch.
    watch_started_ = true;
    ext::BeginWatchedEvaluation();
  }
  ext::UserFunction u;
  u.compiled = f.compiled;
  u.params = f.params;
  u.param_code = f.param_code;
  return ext::Evaluate(u, params);
}

bool EngineScriptEngine::ArrayValues(double handle, const double*& data, int64_t& count) {
  ext::RealArray a;
  if (!ext::DecodeRealArray(handle, a)) return false;
  data = a.data;
  count = a.count;
  return true;
}

bool EngineScriptEngine::RunErrorPending() { return ext::RunErrorPending(); }

bool EngineScriptEngine::StringAt(void* caller, double index, std::u16string& out) {
  const ext::KernelApi& k = ext::Kernel();
  char16_t* buffer = nullptr;
  // An empty range to start with: if the call leaves the bounds alone, every index is refused
  // below.
  int32_t lowest = 0, highest = -1;
  if (!k.GetForStr || !k.GetForStr(caller, &buffer, &lowest, &highest) || !buffer) return false;
  const double i = std::trunc(index);
  // The negated test also refuses NaN, whose conversion to an integer would be undefined.
  if (!(i >= lowest && i <= highest)) return false;
  out.clear();
  // Ends at a zero character or after highest, whichever comes first.
  for (int64_t at = static_cast<int64_t>(i); at <= highest && buffer[at]; ++at) out += buffer[at];
  return true;
}

bool EngineScriptEngine::Lock(int32_t mode) {
  const TvxUseTavrix use = Library().UseTavrix();
  if (!use || use(mode) != 0) return false;
  // Mode 2 is taken by the windows, outside script runs, to evaluate script
  // functions (painting, mode 1, evaluates none).
  watching_ = mode == 2;
  watch_started_ = false;
  return true;
}

void EngineScriptEngine::Unlock() {
  // A section without an evaluation has no watch to end. The flag is only ever set here, so an
  // interruption outlasts later sections until it is collected.
  if (watch_started_ && ext::EndWatchedEvaluation()) interrupted_ = true;
  watching_ = false;
  watch_started_ = false;
  if (const TvxUseTavrix use = Library().UseTavrix()) use(0);
}

bool EngineScriptEngine::TakeInterrupted() {
  const bool interrupted = interrupted_;
  interrupted_ = false;
  return interrupted;
}

void EngineScriptEngine::SetOutputSink(Qn2dMessageSink sink) {
  const ext::KernelApi& k = ext::Kernel();
  // Static because its address is handed over and must stay valid after the return.
  static void* one = reinterpret_cast<void*>(1);  // the variable handed along; the engine leaves it alone
  if (k.InsertKey) k.InsertKey("QnMessage", 9, TVX_KEY_SINK, reinterpret_cast<void*>(sink), 0, &one);
}

}  // namespace numora::plot2d
