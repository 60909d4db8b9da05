// A script engine for the plot model without the real one: functions are
// C++ lambdas over their own parameter vectors, arrays and strings sit in
// tables, handles are plain numbers.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "extensions/plot2d/script_engine.h"

namespace plot2dtest {

using numora::plot2d::FunctionRef;

// Stands in for the script engine with tables in memory. Define, Array and String file a lambda, a
// vector or a text and return a plain number, which a test puts into its keyword list; the plot
// model later hands that number back to FunctionByHandle, ArrayValues or StringAt. The tables are
// public, so a test can rename a function, change its parameter count or raise run_error between
// two evaluations. Call counts evaluations, and the lock functions use that count to play a host
// that interrupts.
class FakeScriptEngine : public numora::plot2d::ScriptEngine {
 public:
  struct Function {
    std::u16string name;
    std::vector<double> params;
    std::function<double(double*)> body;
    int calls = 0;
  };

  // Adds a function of `param_count` parameters; returns its handle.
  double Define(std::u16string name, int param_count, std::function<double(double*)> body) {
    const double handle = static_cast<double>(functions.size() + 1);
    // At least one parameter slot is kept even for a function without parameters, so params.data()
    // points to a real element.
    functions[handle] =
        Function{std::move(name), std::vector<double>(std::max(param_count, 1)), std::move(body)};
    counts[handle] = param_count;
    return handle;
  }
  // A FunctionRef obtained earlier points into the erased entry and must not be used after this.
  void Forget(double handle) { functions.erase(handle); }
  double Array(std::vector<double> values) {
    // Arrays are numbered from 1000 and functions from 1, which keeps the two kinds of handles
    // apart in a test.
    const double handle = 1000 + static_cast<double>(arrays.size());
    arrays[handle] = std::move(values);
    return handle;
  }
  double String(std::u16string text) {
    strings.push_back(std::move(text));
    return static_cast<double>(strings.size() - 1);
  }

  bool FunctionByHandle(double handle, FunctionRef& out) override {
    auto it = functions.find(handle);
    if (it == functions.end()) return false;
    // The reference points into the map's own entry. Adding functions does not move map entries,
    // so it stays valid until Forget.
    out.compiled = &it->second;
    out.params = it->second.params.data();
    // The code is one less than the parameter count: 0 for one parameter, 1 for two. It is read
    // from counts at each lookup, so a changed count takes effect at once.
    out.param_code = counts[handle] - 1;
    return true;
  }
  bool FunctionByName(std::u16string_view name, FunctionRef& out) override {
    for (auto& [handle, f] : functions)
      if (f.name == name) return FunctionByHandle(handle, out);
    return false;
  }
  std::u16string FunctionName(const FunctionRef& f) override {
    return static_cast<Function*>(f.compiled)->name;
  }
  double Call(const FunctionRef& f, double* params) override {
    auto* fn = static_cast<Function*>(f.compiled);
    ++fn->calls;
    ++total_calls;
    return fn->body(params);
  }
  bool ArrayValues(double handle, const double*& data, int64_t& count) override {
    auto it = arrays.find(handle);
    if (it == arrays.end()) return false;
    data = it->second.data();
    count = static_cast<int64_t>(it->second.size());
    return true;
  }
  bool RunErrorPending() override { return run_error; }
  bool StringAt(void*, double index, std::u16string& out) override {
    // Written as a negated comparison so that NaN is refused too; a fraction is cut off below.
    if (!(index >= 0) || index >= static_cast<double>(strings.size())) return false;
    out = strings[static_cast<std::size_t>(index)];
    return true;
  }
  bool Lock(int32_t mode) override {
    // The request is recorded before the refusal, so lock_requests also lists the attempts that
    // failed.
    lock_requests.push_back(mode);
    if (locked || refuse_lock) return false;
    locked = true;
    // Unlock compares against this count to see whether the locked section called a function.
    calls_at_lock = total_calls;
    return true;
  }
  void Unlock() override {
    locked = false;
    // The host interrupts a locked section that evaluated a function.
    if (interrupt_evaluations && total_calls > calls_at_lock) interrupted = true;
  }
  bool TakeInterrupted() override {
    // Reading the flag clears it, so an interruption is reported once.
    const bool was = interrupted;
    interrupted = false;
    return was;
  }
  void SetOutputSink(Qn2dMessageSink s) override { sink = s; }

  std::map<double, Function> functions;
  std::map<double, int> counts;
  std::map<double, std::vector<double>> arrays;
  std::vector<std::u16string> strings;
  bool run_error = false;
  bool locked = false;
  bool refuse_lock = false;
  std::vector<int32_t> lock_requests;
  Qn2dMessageSink sink = nullptr;
  long total_calls = 0;
  // Plays the host's time limit: every locked section that evaluates a
  // function counts as interrupted.
  bool interrupt_evaluations = false;
  bool interrupted = false;
  long calls_at_lock = 0;
};

}  // namespace plot2dtest
