// The engine's three libraries, the engine tests' extension (test::vec makes
// arrays of reals that scripts index with [], test::fail raises a run error)
// and QnOpt32W, all loaded by absolute path the way the host loads them.
// Scripts run through the module library's keys; the output and the pending
// run error are kept for the test.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "extensions/common/message_box_hook.h"
#include "tests/outside/engine/engine_harness.h"

namespace qnopttest {

struct ScriptRun {
  int32_t compile_code = 0;
  int32_t run_result = 0;
  std::vector<double> values;  // of the top-level expressions
  std::u16string output;       // everything printed, run-error report included
  int32_t error_level = 0;     // the run error pending after the run
  std::u16string error_name;
  int32_t error_code = 0;
};

class QnOptScriptTest : public ::testing::Test {
 public:
  QnOptScriptTest() {
    engine.insert_key(numora::ext::kMessageBoxKey, numora::ext::kMessageBoxKeyLength, TVX_KEY_ENTRY,
                      reinterpret_cast<void*>(&AnswerBox), 0, nullptr);
    qnopt_ = dlopen(NUMORA_DLL_DIR "/QnOpt32W.dll", RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(qnopt_, nullptr) << dlerror();
    if (qnopt_) {
      EXPECT_EQ(Entry()(engine.kernel_handle(), 1, nullptr), 1);
    }
  }
  ~QnOptScriptTest() override {
    if (!qnopt_) return;
    Entry()(engine.kernel_handle(), 0, nullptr);
    dlclose(qnopt_);
  }

  ScriptRun Run(const std::u16string& source) {
    const enginetest::Outcome o = engine.Run(source);
    ScriptRun r;
    r.compile_code = o.compile_code;
    r.run_result = o.run_result;
    r.values = o.values;
    r.output = o.output;
    const char16_t* name = nullptr;
    r.error_level = engine.get_run_err(&name, &r.error_code);
    if (r.error_level != 0 && name) r.error_name = name;
    EXPECT_EQ(r.compile_code, 0) << enginetest::Narrow(source);
    return r;
  }

  // The values of a script that must run to its end.
  std::vector<double> Values(const std::u16string& source) {
    const ScriptRun r = Run(source);
    EXPECT_EQ(r.run_result, 0) << enginetest::Narrow(source) << enginetest::Narrow(r.output);
    return r.values;
  }

  enginetest::Engine engine{true};

 private:
  static int32_t AnswerBox(const char16_t*, const char16_t*, int32_t) { return 1; }
  TvxLibraryEntry Entry() const { return reinterpret_cast<TvxLibraryEntry>(dlsym(qnopt_, "QnDll32W")); }
  void* qnopt_ = nullptr;
};

}  // namespace qnopttest
