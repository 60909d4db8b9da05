// What the plot and the FunTimer window need of the script engine, behind an
// interface so the plot model runs without an engine in tests. The library's
// implementation is engine_script_engine.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

extern "C" typedef void (*Qn2dMessageSink)(const char16_t* text);

namespace numora::plot2d {

// A script function as the engine hands it out.
struct FunctionRef {
  void* compiled = nullptr;
  double* params = nullptr;  // the function's own parameter vector
  int32_t param_code = -1;   // number of parameters less one, -1 for none
  int ParamCount() const { return param_code + 1; }
};

class ScriptEngine {
 public:
  virtual ~ScriptEngine() = default;
  // A real function by handle or by name; false when there is none.
  virtual bool FunctionByHandle(double handle, FunctionRef& out) = 0;
  virtual bool FunctionByName(std::u16string_view name, FunctionRef& out) = 0;
  virtual std::u16string FunctionName(const FunctionRef& f) = 0;
  // The function's value for the parameter vector (assignments land in it).
  virtual double Call(const FunctionRef& f, double* params) = 0;
  // The elements of an array object; false when the handle is no array.
  virtual bool ArrayValues(double handle, const double*& data, int64_t& count) = 0;
  virtual bool RunErrorPending() = 0;
  // The string a string argument indexes in the caller's string table;
  // false when the index lies outside it.
  virtual bool StringAt(void* caller, double index, std::u16string& out) = 0;
  // The workspace lock: mode 1 or 2 acquires without waiting (true = held),
  // Unlock releases. What runs under mode 2 outside a script run (timer
  // ticks, refreshes, dialogs) is watched with the host's time limit:
  // TakeInterrupted answers, once, whether the host interrupted it.
  virtual bool Lock(int32_t mode) = 0;
  virtual void Unlock() = 0;
  virtual bool TakeInterrupted() { return false; }
  // Makes the sink the output of script functions (key "QnMessage").
  virtual void SetOutputSink(Qn2dMessageSink sink) = 0;
};

// Holds the workspace lock for a scope when it was granted.
class WorkspaceLock {
 public:
  WorkspaceLock(ScriptEngine& engine, int32_t mode) : engine_(engine), held_(engine.Lock(mode)) {}
  ~WorkspaceLock() {
    if (held_) engine_.Unlock();
  }
  WorkspaceLock(const WorkspaceLock&) = delete;
  WorkspaceLock& operator=(const WorkspaceLock&) = delete;
  bool Held() const { return held_; }

 private:
  ScriptEngine& engine_;
  bool held_;
};

}  // namespace numora::plot2d
