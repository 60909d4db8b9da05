// The ScriptEngine of the loaded library: the bound kernel exports, the data
// extension's arrays and the module library's workspace lock.
#pragma once

#include "extensions/plot2d/script_engine.h"

namespace numora::plot2d {

class EngineScriptEngine : public ScriptEngine {
 public:
  bool FunctionByHandle(double handle, FunctionRef& out) override;
  bool FunctionByName(std::u16string_view name, FunctionRef& out) override;
  std::u16string FunctionName(const FunctionRef& f) override;
  double Call(const FunctionRef& f, double* params) override;
  bool ArrayValues(double handle, const double*& data, int64_t& count) override;
  bool RunErrorPending() override;
  bool StringAt(void* caller, double index, std::u16string& out) override;
  bool Lock(int32_t mode) override;
  void Unlock() override;
  bool TakeInterrupted() override;
  void SetOutputSink(Qn2dMessageSink sink) override;

 private:
  bool watching_ = false;     // the lock is held with mode 2
  bool watch_started_ = false;  // a function was evaluated since
  bool interrupted_ = false;  // since the last TakeInterrupted
};

}  // namespace numora::plot2d
