// The engine's kernel, module library and data extension with QnOpt32W in a
// shared session; scripts are compiled and run through the module library's
// keys. Output is kept piece by piece, message boxes are answered and
// recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "outside/engine/abi.h"
#include "tests/support/engine_session.h"

namespace qnopttest {

struct Box {
  std::u16string text;
  std::u16string caption;
  int32_t style;
};

struct Capture {
  std::vector<std::u16string> pieces;
  std::vector<double> values;
  std::vector<Box> boxes;
  std::u16string Text() const {
    std::u16string all;
    for (const auto& p : pieces) all += p;
    return all;
  }
};

inline Capture& Captured() {
  static Capture c;
  return c;
}

struct Outcome {
  int32_t compile_code = 0;
  int32_t run_result = 0;
  std::vector<double> values;
  std::vector<std::u16string> pieces;
  std::u16string text;
  std::u16string error_name;  // the pending run error after the run
  int32_t error_code = 0;
  int32_t error_level = 0;
};

// Expects the run to have stopped on the run error `code` of the function
// `name`, at level 2 where every qnopt function raises its errors.
inline void ExpectRunError(const Outcome& r, const std::u16string& name, int32_t code) {
  EXPECT_EQ(r.run_result, 1);
  EXPECT_EQ(r.error_name, name);
  EXPECT_EQ(r.error_code, code);
  EXPECT_EQ(r.error_level, 2);
}

class Engine {
 public:
  // with_data = false leaves the data extension out, so QnOpt32W must refuse.
  explicit Engine(bool with_data = true) : session_(Setup(with_data)) {
    EXPECT_EQ(session_.Failure(), "");
    get_run_err_ = session_.Export<TvxGetRunErr>("GetRunErr");
    EXPECT_NE(get_run_err_, nullptr);
  }

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  int32_t LoadResult() const { return session_.StartResult(0); }
  int32_t Unload() { return session_.Extension(0).Stop(); }
  void RemoveOutputKey() { session_.insert_key("QnMessage", 9, TVX_KEY_SINK, nullptr, 0, nullptr); }

  Outcome Execute(const std::u16string& source) {
    Outcome r;
    int32_t number = 0;
    int32_t begin = -1;
    int32_t end = -1;
    r.compile_code = session_.com(source.c_str(), &number, &module_handle_, &begin, &end);
    if (r.compile_code != 0) return r;
    Captured().pieces.clear();
    Captured().values.clear();
    r.run_result = session_.exe(module_handle_, nullptr, &Value, nullptr);
    r.values = Captured().values;
    r.pieces = Captured().pieces;
    r.text = Captured().Text();
    const char16_t* name = nullptr;
    r.error_level = get_run_err_(&name, &r.error_code);
    if (r.error_level && name) r.error_name = name;
    return r;
  }

 private:
  // Also empties what an earlier engine captured.
  static numora::EngineSetup Setup(bool with_data) {
    Captured() = Capture{};
    numora::EngineSetup setup;
    setup.data_extension = with_data;
    setup.extensions = {NUMORA_DLL_DIR "/QnOpt32W.dll"};
    setup.output = &Sink;
    setup.message_box = reinterpret_cast<void*>(&MessageBox);
    return setup;
  }
  static void Sink(const char16_t* text) { Captured().pieces.emplace_back(text); }
  static void Value(double v) { Captured().values.push_back(v); }
  static int32_t MessageBox(const char16_t* text, const char16_t* caption, int32_t style) {
    Captured().boxes.push_back({text, caption, style});
    return 1;
  }

  numora::EngineSession session_;
  TvxGetRunErr get_run_err_ = nullptr;
  void* module_handle_ = nullptr;
};

}  // namespace qnopttest
