/*
 * Evaluates compiled functions on a value stack owned by each thread, and ties that evaluation to
 * extensions, the object store and the output key. Execute and the extension entry points both end
 * in Run, which allocates the stack on first use and picks one of two builds of the loop. Calls
 * from extensions first pass CallOn, which limits nesting by the reentry count that
 * CallTypeCallback raises around each callback. Collection marks from the calling thread's stack
 * and from the modules' variables, then sweeps.
 */
#include "outside/engine/kernel/vm.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "outside/engine/kernel/engine_state.h"
#include "outside/engine/kernel/evaluation_loop.h"
#include "outside/engine/kernel/integer_power.h"
#include "outside/engine/kernel/run_error.h"
#include "platform/number_text.h"

namespace tavrix {
namespace {

constexpr size_t kStackDoubles = size_t{1} << 20;  // 8 MiB of values per script thread
constexpr int kMaxReentry = 64;                    // RealCal inside extension calls

thread_local ThreadStack t_stack;
// The same stack through a plain pointer, which needs no check that t_stack
// has been constructed: RealCal reaches its stack with one thread-local lookup.
thread_local ThreadStack* t_stack_at = nullptr;

ThreadStack& ThisThreadStack() {
  ThreadStack* s = t_stack_at;
  if (__builtin_expect(s == nullptr, 0)) t_stack_at = s = &t_stack;
  return *s;
}

// Each byte becomes one code unit; going through unsigned char keeps 0xE9 at U+00E9 where a signed
// char would give U+FFE9.
std::u16string ToUtf16(const char* s) {
  std::u16string out;
  for (; *s; ++s) out += static_cast<char16_t>(static_cast<unsigned char>(*s));
  return out;
}

// Marking goes by bit pattern: whatever MaybeHandle accepts is passed to the store. The range is
// half-open, so an empty array marks nothing.
void MarkRange(const TvxObjectStore* store, const double* from, const double* to) {
  for (const double* p = from; p < to; ++p)
    if (MaybeHandle(*p)) store->mark(std::bit_cast<uint64_t>(*p));
}

void MarkModule(const TvxObjectStore* store, const Module& m) {
  MarkRange(store, m.commons.get(), m.commons.get() + m.common_count);
  auto mark_function = [&](const Function& f) {
    MarkRange(store, f.statics.get(), f.statics.get() + f.static_count);
    MarkRange(store, f.param_vector.data(), f.param_vector.data() + f.param_vector.size());
  };
  for (const auto& f : m.functions) mark_function(*f);
  for (const auto& f : m.expressions) mark_function(*f);
}

// The loop built with fma where the quick powers run (they are fma's own).
const bool kFusedLoop = QuickPowersAvailable();

// Evaluates f on the thread's stack, allocating it on first use.
double Run(ThreadStack& ts, Function* f, double* params, bool may_collect) noexcept {
  if (__builtin_expect(!ts.memory, 0) && !ts.Ready()) {
    SetRunError(1, u"Tavrix::memory", 1);
    return 0;
  }
  return kFusedLoop ? fused::Run(ts, f, params, may_collect) : baseline::Run(ts, f, params, may_collect);
}

}  // namespace

void FreeMemory::operator()(double* p) const { std::free(p); }

bool ThreadStack::Ready() {
  if (memory) return true;
  memory.reset(static_cast<double*>(std::malloc(kStackDoubles * sizeof(double))));
  if (!memory) return false;
  top = memory.get();
  end = top + kStackDoubles;
  frames.reserve(1024);
  return true;
}

bool IsObject(double x) {
  const TvxObjectStore* store = State().store;
  if (!store || !MaybeHandle(x)) return false;
  int32_t base = 0;
  return store->type_of(std::bit_cast<uint64_t>(x), &base) != 0;
}

// xx[object_index] must already have passed IsObject, since neither the store nor the handle is
// checked here. A type without a callback records a run error under `code` and leaves `result`
// untouched.
bool CallTypeCallback(int32_t object_index, int32_t m, double* xx, int32_t code, double& result,
                      Module* module) {
  const TvxObjectStore* store = State().store;
  int32_t base = 0;
  int32_t type = store->type_of(std::bit_cast<uint64_t>(xx[object_index]), &base);
  TvxTypeCallback cb = store->callback_of(type);
  if (!cb) {
    SetRunError(1, u"Tavrix::operator", code);
    return false;
  }
  ++t_stack.reentry;
  cb(m, xx, module, &result, nullptr, code);
  --t_stack.reentry;
  return true;
}

// The left operand decides when both are objects. While the callback runs, top sits just past the
// two operands, so a nested evaluation starting at top leaves them intact. The result replaces
// xx[0], and a missing callback still counts as handled, with 0 as the value.
bool ObjectOperator(double* xx, int32_t code, Module* module, ThreadStack& ts) {
  int32_t which = IsObject(xx[0]) ? 0 : (IsObject(xx[1]) ? 1 : -1);
  if (which < 0) return false;
  double* saved = ts.top;
  ts.top = xx + 2;
  double result = 0;
  if (!CallTypeCallback(which, 1, xx, code, result, module)) result = 0;
  ts.top = saved;
  xx[0] = result;
  return true;
}

void PrintNumber(double x) { Output(ToUtf16(numora::GeneralText(x).c_str())); }

void PrintString(const Module* module, int32_t offset) { Output(module->strings.c_str() + offset); }

void PushFrame(ThreadStack& ts, const Frame& frame) { ts.frames.push_back(frame); }

void DropFrames(ThreadStack& ts, size_t depth) { ts.frames.resize(depth); }

void Output(const std::u16string& text) {
  auto sink = reinterpret_cast<TvxMessageSink>(State().registry.SearchKey("QnMessage", 9, TVX_KEY_SINK));
  if (sink) sink(text.c_str());
}

bool ShowObject(double value, Module* module) {
  if (!IsObject(value)) return false;
  const TvxObjectStore* store = State().store;
  int32_t base = 0;
  // Tested here because CallTypeCallback would record a run error; an object whose type has no
  // callback just gives false.
  if (!store->callback_of(store->type_of(std::bit_cast<uint64_t>(value), &base))) return false;
  double xx[1] = {value};
  double result = value;
  CallTypeCallback(0, 0, xx, 31, result, module);
  return true;
}

void CollectObjects(const double* stack_top) noexcept {
  EngineState& s = State();
  const TvxObjectStore* store = s.store;
  if (!store) return;
  store->mark_begin();
  if (stack_top && t_stack.memory) MarkRange(store, t_stack.memory.get(), stack_top);
  // Retired and standalone modules are roots too: an object held only by one of their commons,
  // statics or parameter vectors would otherwise be swept.
  if (s.live) MarkModule(store, *s.live);
  for (const auto& m : s.retired) MarkModule(store, *m);
  for (const auto& m : s.standalone) MarkModule(store, *m);
  store->sweep();
}

// A script function called by an extension on the calling thread's stack.
static double CallOn(ThreadStack& ts, Function* f, double* params) noexcept {
  if (!f || !params || RunErrorPending()) return 0;
  // With 64 callbacks already open on this thread, the next call records an error and gives 0.
  if (ts.reentry >= kMaxReentry) {
    SetRunError(1, u"Tavrix::RealCal", 2);
    return 0;
  }
  return Run(ts, f, params, false);
}

double CallFromExtension(Function* f, double* params) noexcept {
  return CallOn(ThisThreadStack(), f, params);
}

// The pointer is to a thread-local object, so it must not be used from another thread or after
// this one ends.
void* CallerStack() noexcept { return &ThisThreadStack(); }

double CallOnStackDouble(void* stack, Function* f, double* params) noexcept {
  return QuietSignalling(CallOn(*static_cast<ThreadStack*>(stack), f, params));
}

bool ThreadIdle() noexcept { return t_stack.active == 0 && t_stack.reentry == 0; }

double Execute(Function* f, double* params, bool may_collect) noexcept {
  return Run(t_stack, f, params, may_collect);
}

}  // namespace tavrix
