// The engine's three libraries (and the test extension) in a shared session,
// with every kernel export the tests call, and scripts run through the
// module keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "outside/engine/abi.h"
#include "outside/engine/compile_error_codes.h"
#include "tests/support/engine_session.h"
#include "tests/support/narrow.h"

namespace enginetest {

// Starts a session, binds its kernel exports to typed pointers and turns a script into an Outcome.
// Run compiles first; only a zero code lets it clear the capture buffers, execute the module and
// copy the buffers out. Those buffers are function statics shared by every Engine, since the
// capture callbacks receive no context argument, so overlapping runs would mix their results.
struct Outcome {
  int32_t compile_code = 0;
  int32_t error_begin = -1;
  int32_t error_end = -1;
  int32_t run_result = 0;
  std::vector<double> values;
  std::u16string output;
};

inline std::u16string& CapturedOutput() {
  static std::u16string text;
  return text;
}
inline std::vector<double>& CapturedValues() {
  static std::vector<double> values;
  return values;
}
inline void CaptureText(const char16_t* t) { CapturedOutput() += t; }
inline void CaptureReal(double v) { CapturedValues().push_back(v); }

class Engine {
 public:
  typedef TvxInsertKey InsertKeyFn;

  explicit Engine(bool with_test_extension = true) : session_(Setup(with_test_extension)) {
    EXPECT_EQ(session_.Failure(), "");
    // One pass with the extension, none without: index 0 is the only extension Setup lists.
    for (size_t i = 0; i < (with_test_extension ? 1u : 0u); ++i) EXPECT_NE(session_.StartResult(i), 0);
    Bind(init, "InitTavrix");
    Bind(free_engine, "FreeTavrix");
    Bind(insert_key, "InsertKey");
    Bind(search_key, "SearchKey");
    Bind(test_run_err, "TestRunErr");
    Bind(set_run_err, "SetRunErr");
    Bind(get_run_err, "GetRunErr");
    Bind(set_function, "SetFunction");
    Bind(set_const, "SetConst");
    Bind(delete_entry, "DeleteConstOrFunction");
    Bind(get_for, "GetFor");
    Bind(real_cal, "RealCal");
    Bind(para_modify, "ParaModify");
    Bind(get_for_str, "GetForStr");
    Bind(ex_msg, "ExMsgWithTavrix");
  }

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The whole text, NULs included, as the host hands it over.
  Outcome Compile(const std::u16string& source) {
    Outcome o;
    int32_t number = 0;
    // The handle goes into module_handle, which Run then executes; each Compile passes the same
    // slot.
    o.compile_code = com_n(source.data(), static_cast<int32_t>(source.size()), &number, &module_handle,
                           &o.error_begin, &o.error_end);
    return o;
  }

  Outcome Run(const std::u16string& source) {
    Outcome o = Compile(source);
    // After a failed compile run_result keeps its default 0, so a test must check compile_code
    // before trusting it.
    if (o.compile_code != 0) return o;
    // Clearing after Compile also drops any text captured while compiling.
    CapturedOutput().clear();
    CapturedValues().clear();
    o.run_result = exe(module_handle, nullptr, &CaptureReal, nullptr);
    o.values = CapturedValues();
    o.output = CapturedOutput();
    return o;
  }

  template <typename T>
  T Key(const char* name) {
    return session_.Key<T>(name);
  }

  void* kernel_handle() const { return session_.Kernel(); }

 private:
  // Static because it runs while session_ is still being constructed, before the later members
  // exist.
  static numora::EngineSetup Setup(bool with_test_extension) {
    numora::EngineSetup setup;
    setup.output = &CaptureText;
    if (with_test_extension) setup.extensions = {TEST_EXTENSION_PATH};
    return setup;
  }
  template <typename T>
  void Bind(T& fn, const char* name) {
    fn = session_.Export<T>(name);
    // A failed ASSERT returns from Bind alone, so the constructor goes on to the remaining names.
    ASSERT_NE(fn, nullptr) << name;
  }

  // Must stay declared ahead of the pointers below: members initialize in declaration order, and
  // use, com, com_n, exe and quit_flag read from it.
  numora::EngineSession session_;

 public:
  TvxInitTavrix init = nullptr;
  TvxFreeTavrix free_engine = nullptr;
  TvxInsertKey insert_key = nullptr;
  TvxSearchKey search_key = nullptr;
  TvxTestRunErr test_run_err = nullptr;
  TvxSetRunErr set_run_err = nullptr;
  TvxGetRunErr get_run_err = nullptr;
  TvxSetFunction set_function = nullptr;
  TvxSetConst set_const = nullptr;
  TvxDeleteConstOrFunction delete_entry = nullptr;
  TvxGetFor get_for = nullptr;
  TvxRealCal real_cal = nullptr;
  TvxParaModify para_modify = nullptr;
  TvxGetForStr get_for_str = nullptr;
  TvxExMsgWithTavrix ex_msg = nullptr;
  TvxUseTavrix use = session_.use;
  TvxComModule com = session_.com;
  TvxComModuleN com_n = session_.com_n;
  TvxExeModule exe = session_.exe;
  void* module_handle = nullptr;
  // A reference, so a write here reaches the session's own flag.
  uint8_t& quit_flag = session_.quit_flag;
};

using numora::Narrow;

}  // namespace enginetest
