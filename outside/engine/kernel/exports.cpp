// The kernel's exported functions.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "outside/engine/abi.h"
#include "outside/engine/compile_error_codes.h"
#include "outside/engine/kernel/compiler.h"
#include "outside/engine/kernel/engine_state.h"
#include "outside/engine/kernel/run_error.h"
#include "outside/engine/kernel/vm.h"

#define TVX_EXPORT extern "C" __attribute__((visibility("default")))

using namespace tavrix;

namespace {

std::u16string Number(int64_t v) {
  std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

void ReportRunError() {
  RunError e;
  if (!GetRunError(e)) return;
  Output(u"\r\n运行错误！" + e.name + u"（错误代码：" + Number(e.code) + u"，级别：" + Number(e.level) +
         u"）\r\n");
}

Function* FindFunction(const char16_t* name, uint32_t handle) {
  Module* m = State().live.get();
  if (!m) return nullptr;
  if (name) {
    for (const auto& f : m->functions)
      if (f->name == name) return f.get();
    return nullptr;
  }
  if (handle < 1 || handle > m->functions.size()) return nullptr;
  return m->functions[handle - 1].get();
}

// A replaced module keeps its code (an extension may still hold one of its
// functions) but lets go of its data, so the objects its statics, commons
// and parameter vectors held can be collected.
void DropModuleData(Module& m) {
  std::fill(m.commons.get(), m.commons.get() + m.common_count, 0.0);
  for (const auto& f : m.functions) {
    std::fill(f->statics.get(), f->statics.get() + f->static_count, 0.0);
    std::fill(f->param_vector.begin(), f->param_vector.end(), 0.0);
  }
}

bool IsKnownFunction(const void* fn) {
  const EngineState& s = State();
  auto in = [fn](const Module* m) {
    if (!m) return false;
    for (const auto& f : m->functions)
      if (f.get() == fn) return true;
    return false;
  };
  if (in(s.live.get())) return true;
  for (const auto& m : s.standalone)
    if (in(m.get())) return true;
  for (const auto& m : s.retired)
    if (in(m.get())) return true;
  return false;
}

}  // namespace

TVX_EXPORT uint8_t InitTavrix() {
  State().Reset();
  ClearRunError();
  return 1;
}

TVX_EXPORT void FreeTavrix() {
  State().Reset();
  ClearRunError();
}

// Inserting an existing key replaces its value. The last argument points at a
// variable of the caller that the engine neither reads nor writes (callers
// pass constants there).
TVX_EXPORT int32_t InsertKey(const char* name, int32_t length, int32_t type, void* value, int32_t,
                             const void*) {
  if (!name || length <= 0) return 1;
  State().registry.InsertKey(name, length, type, value);
  return 0;
}

TVX_EXPORT void* SearchKey(const char* name, int32_t length, int32_t type) {
  return State().registry.SearchKey(name, length, type);
}

TVX_EXPORT int32_t DeleteKey(const char* name, int32_t length, int32_t type) {
  return State().registry.DeleteKey(name, length, type) ? 0 : 1;
}

TVX_EXPORT int32_t TestRunErr() { return RunErrorPending() ? 1 : 0; }

TVX_EXPORT void SetRunErr(int32_t level, const char16_t* name, int32_t code, int32_t, void*) {
  SetRunError(level, name, code);
}

// Returns the pending error's level (0 = none) and, where asked, its name and code.
TVX_EXPORT int32_t GetRunErr(const char16_t** name, int32_t* code) {
  RunError e;
  if (!GetRunError(e)) return 0;
  if (name) *name = RunErrorName();
  if (code) *code = e.code;
  return e.level;
}

TVX_EXPORT int32_t SetFunction(int32_t kind, const char16_t* name, void* entry, int32_t arg_code) {
  if (kind != TVX_KIND_FUNCTION) return 1;
  return State().registry.SetFunction(name, reinterpret_cast<TvxFunction>(entry), arg_code);
}

TVX_EXPORT int32_t SetConst(int32_t kind, const char16_t* name, const void* value) {
  if (!value) return 1;
  if (kind == TVX_KIND_INT_CONST)
    return State().registry.SetIntConst(name, *static_cast<const int64_t*>(value));
  if (kind == TVX_KIND_REAL_CONST)
    return State().registry.SetRealConst(name, *static_cast<const double*>(value));
  return 1;
}

TVX_EXPORT int32_t DeleteConstOrFunction(int32_t kind, const char16_t* name) {
  return State().registry.Delete(kind, name) ? 0 : 1;
}

// The fourth argument is a slot callers never read; its size is unknown, so
// it is left untouched.
TVX_EXPORT uint8_t GetFor(const char16_t* name, int32_t kind, uint32_t handle, void*, void** compiled,
                          double** params, int32_t* param_code) {
  if (kind != TVX_KIND_REAL) return 0;
  Function* f = FindFunction(name, handle);
  if (!f) return 0;
  if (compiled) *compiled = f;
  if (params) *params = f->param_vector.data();
  if (param_code) *param_code = f->param_count - 1;
  return 1;
}

TVX_EXPORT long double RealCal(void* compiled, double* params) {
  return CallFromExtension(static_cast<Function*>(compiled), params);
}

// RealCal's value as a double, in a vector register instead of the x87 stack
// that a long double comes back on (two trips through memory per call in an
// evaluation loop). The value is the one RealCal's long double converts back
// to: loading a signalling nan onto the x87 stack makes it quiet, so it
// arrives quiet here too.
TVX_EXPORT double TavrixRealCalDouble(void* compiled, double* params) {
  return QuietSignalling(CallFromExtension(static_cast<Function*>(compiled), params));
}

// For a run of calls on one thread (a root search): the calling thread's
// stack, looked up once, and TavrixRealCalDouble on it, which saves each call
// the thread-local lookup.
TVX_EXPORT void* TavrixCallerStack() { return CallerStack(); }

TVX_EXPORT double TavrixRealCalDoubleOn(void* stack, void* compiled, double* params) {
  return CallOnStackDouble(stack, static_cast<Function*>(compiled), params);
}

// This engine has real functions only: the integer and complex forms
// evaluate the real function and convert.
TVX_EXPORT int64_t IntCal(void* compiled, double* params) {
  long double v = CallFromExtension(static_cast<Function*>(compiled), params);
  if (!(v >= -9.2e18L && v <= 9.2e18L)) return 0;
  return static_cast<int64_t>(v);
}

TVX_EXPORT void ComplexCal(void* compiled, double* params, double* re, double* im) {
  long double v = CallFromExtension(static_cast<Function*>(compiled), params);
  if (re) *re = static_cast<double>(v);
  if (im) *im = 0;
}

// Compiles a source and returns its first definition as a standalone function
// (null on failure, with the error code and range).
TVX_EXPORT void* RealCom(const char16_t* source, int32_t* error_code, int32_t* error_begin,
                         int32_t* error_end) {
  CompileError e;
  auto m = source ? CompileModule(source, State().registry, e) : nullptr;
  if (m && m->functions.empty()) e = {kCompileNoExpression, -1, -1}, m.reset();
  if (error_code) *error_code = m ? 0 : e.code;
  if (error_begin) *error_begin = m ? -1 : e.begin;
  if (error_end) *error_end = m ? -1 : e.end;
  if (!m) return nullptr;
  Function* f = m->functions.front().get();
  State().standalone.push_back(std::move(m));
  return f;
}

TVX_EXPORT void* IntCom(const char16_t* source, int32_t* error_code, int32_t* error_begin,
                        int32_t* error_end) {
  return RealCom(source, error_code, error_begin, error_end);
}

TVX_EXPORT void* ComplexCom(const char16_t* source, int32_t* error_code, int32_t* error_begin,
                            int32_t* error_end) {
  return RealCom(source, error_code, error_begin, error_end);
}

// Frees a standalone function made by RealCom; 0 = freed.
TVX_EXPORT int32_t DeleteFor(int32_t, void* compiled) {
  auto& list = State().standalone;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!(*it)->functions.empty() && (*it)->functions.front().get() == compiled) {
      list.erase(it);
      return 0;
    }
  }
  return 1;
}

TVX_EXPORT uint8_t ParaModify(int32_t, void* compiled) {
  if (!compiled || !IsKnownFunction(compiled)) return 0;
  return static_cast<Function*>(compiled)->modifies_params ? 1 : 0;
}

TVX_EXPORT uint8_t GetForStr(void* caller, char16_t** buffer, int32_t* lowest, int32_t* highest) {
  if (!State().IsKnownModule(caller)) return 0;
  Module* m = static_cast<Module*>(caller);
  if (buffer) *buffer = m->strings.data();
  if (lowest) *lowest = 0;
  if (highest) *highest = static_cast<int32_t>(m->strings.size()) - 1;
  return 1;
}

TVX_EXPORT void* ExMsgWithTavrix(int32_t code, void* p1, void*, void*) {
  EngineState& s = State();
  switch (code) {
    case TVX_MSG_FUNCTION_NAME:
      if (!p1 || !IsKnownFunction(p1)) return nullptr;
      return const_cast<char16_t*>(static_cast<Function*>(p1)->name.c_str());
    case TVX_MSG_TYPE_ID:
      if (!s.store || !p1) return nullptr;
      return s.store->type_id_of(static_cast<const char16_t*>(p1));
    case TVX_MSG_ATTACH_STORE:
      s.store = static_cast<const TvxObjectStore*>(p1);
      return p1;
    case TVX_MSG_DETACH_STORE:
      if (s.store == p1) s.store = nullptr;
      return nullptr;
    default:  // 15 and 16: the store counts creations itself; nothing to do
      return nullptr;
  }
}

namespace {
bool g_executing = false;  // ExeModule is running (on the thread that holds the workspace)

struct ExecutingScope {
  ExecutingScope() { g_executing = true; }
  ~ExecutingScope() { g_executing = false; }
};
}  // namespace

// Used by the module library's ComModule.
// Compiles exactly `length` characters of `source`, NULs included (each one is
// an unknown character); a negative length means up to the terminating zero.
TVX_EXPORT int32_t TavrixCompileModuleText(const char16_t* source, int32_t length, void** module_handle,
                                           int32_t* error_begin, int32_t* error_end) {
  CompileError e;
  std::unique_ptr<Module> m;
  if (source) {
    m = CompileModule(
        length < 0 ? std::u16string(source) : std::u16string(source, static_cast<size_t>(length)),
        State().registry, e);
  } else {
    e = {kCompileNoExpression, -1, -1};
  }
  if (error_begin) *error_begin = m ? -1 : e.begin;
  if (error_end) *error_end = m ? -1 : e.end;
  if (!m) return e.code;
  EngineState& s = State();
  if (s.live) {
    DropModuleData(*s.live);
    s.retired.push_back(std::move(s.live));
  }
  s.live = std::move(m);
  // The replaced modules' code goes now, unless a run is under way on this
  // thread (a compile reached from inside a run): then one of them may still
  // be executing, and they go with the next compile outside a run. Callers
  // compile while they hold the workspace, so no other thread evaluates.
  if (!g_executing && ThreadIdle()) s.retired.clear();
  if (module_handle) *module_handle = s.live.get();
  return 0;
}

TVX_EXPORT int32_t TavrixCompileModule(const char16_t* source, void** module_handle, int32_t* error_begin,
                                       int32_t* error_end) {
  return TavrixCompileModuleText(source, -1, module_handle, error_begin, error_end);
}

// Used by the module library when the workspace lock is released: objects
// that window threads created through RealCal outside any run are collected
// here, while nothing can be evaluating.
TVX_EXPORT void TavrixCollect() {
  if (!g_executing && ThreadIdle()) CollectObjects(nullptr);
}

// Used by the module library when the workspace lock is taken: an error left
// over from an earlier run (a watchdog that fired after the run had ended)
// must not make every evaluation of the new holder return 0.
TVX_EXPORT void TavrixClearStaleRunError() {
  if (!g_executing && ThreadIdle()) ClearRunError();
}

// Used by the module library's ExeModule; 0 = ran to the end.
TVX_EXPORT int32_t TavrixExecuteModule(void* module_handle, TvxIntResult, TvxRealResult real_result,
                                       TvxComplexResult) {
  EngineState& s = State();
  if (!module_handle || module_handle != s.live.get() || g_executing) return -1;
  Module* m = s.live.get();
  ExecutingScope executing;
  ClearRunError();
  for (const auto& e : m->expressions) {
    CollectObjects(nullptr);
    double v = Execute(e.get(), e->param_vector.data(), true);
    if (!RunErrorPending()) {
      if (!ShowObject(v, m) && real_result) real_result(v);
    }
    if (RunErrorPending()) {
      ReportRunError();
      CollectObjects(nullptr);
      return 1;
    }
  }
  CollectObjects(nullptr);
  return 0;
}

// Every export as abi.h types it for those that bind it by name.
#define TVX_EXPORT_TYPED(name, type) static_assert(std::is_same_v<decltype(&name), type>, #name)
TVX_EXPORT_TYPED(InitTavrix, TvxInitTavrix);
TVX_EXPORT_TYPED(FreeTavrix, TvxFreeTavrix);
TVX_EXPORT_TYPED(InsertKey, TvxInsertKey);
TVX_EXPORT_TYPED(SearchKey, TvxSearchKey);
TVX_EXPORT_TYPED(DeleteKey, TvxDeleteKey);
TVX_EXPORT_TYPED(TestRunErr, TvxTestRunErr);
TVX_EXPORT_TYPED(SetRunErr, TvxSetRunErr);
TVX_EXPORT_TYPED(GetRunErr, TvxGetRunErr);
TVX_EXPORT_TYPED(SetFunction, TvxSetFunction);
TVX_EXPORT_TYPED(SetConst, TvxSetConst);
TVX_EXPORT_TYPED(DeleteConstOrFunction, TvxDeleteConstOrFunction);
TVX_EXPORT_TYPED(GetFor, TvxGetFor);
TVX_EXPORT_TYPED(RealCal, TvxRealCal);
TVX_EXPORT_TYPED(IntCal, TvxIntCal);
TVX_EXPORT_TYPED(ComplexCal, TvxComplexCal);
TVX_EXPORT_TYPED(RealCom, TvxCompileFunction);
TVX_EXPORT_TYPED(IntCom, TvxCompileFunction);
TVX_EXPORT_TYPED(ComplexCom, TvxCompileFunction);
TVX_EXPORT_TYPED(DeleteFor, TvxDeleteFor);
TVX_EXPORT_TYPED(ParaModify, TvxParaModify);
TVX_EXPORT_TYPED(GetForStr, TvxGetForStr);
TVX_EXPORT_TYPED(ExMsgWithTavrix, TvxExMsgWithTavrix);
TVX_EXPORT_TYPED(TavrixRealCalDouble, TvxRealCalDouble);
TVX_EXPORT_TYPED(TavrixCallerStack, TvxCallerStack);
TVX_EXPORT_TYPED(TavrixRealCalDoubleOn, TvxRealCalDoubleOn);
TVX_EXPORT_TYPED(TavrixCompileModuleText, TvxCompileModuleText);
TVX_EXPORT_TYPED(TavrixCompileModule, TvxCompileModule);
TVX_EXPORT_TYPED(TavrixExecuteModule, TvxExecuteModule);
TVX_EXPORT_TYPED(TavrixCollect, TvxCollect);
TVX_EXPORT_TYPED(TavrixClearStaleRunError, TvxClearStaleRunError);
#undef TVX_EXPORT_TYPED
