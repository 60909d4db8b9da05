// The engine's kernel, module library and data extension with QnOpt32W,
// loaded by absolute path from the build folder the way the host loads them;
// scripts are compiled and run through the module library's keys. Output is
// kept piece by piece, message boxes are answered and recorded.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "outside/engine/abi.h"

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
  explicit Engine(bool with_data = true) {
    kernel_ = Open(NUMORA_BIN_DIR "/tavrix32w.dll");
    module_ = Open(NUMORA_BIN_DIR "/MTavrix32w.dll");
    data_ = with_data ? Open(NUMORA_DLL_DIR "/QnData32W.dll") : nullptr;
    qnopt_ = Open(NUMORA_DLL_DIR "/QnOpt32W.dll");
    Bind(init_, "InitTavrix");
    Bind(free_, "FreeTavrix");
    Bind(insert_key_, "InsertKey");
    Bind(search_key_, "SearchKey");
    Bind(get_run_err_, "GetRunErr");
    Captured() = Capture{};
    EXPECT_EQ(init_(), 1);
    static const int64_t kZero = 0;
    insert_key_("MQN_Quit", 7, TVX_KEY_ENTRY, &quit_flag_, 0, &kZero);
    insert_key_("QnMessage", 9, TVX_KEY_SINK, reinterpret_cast<void*>(&Sink), 0, &kZero);
    insert_key_("QnMessageBox", 12, TVX_KEY_ENTRY, reinterpret_cast<void*>(&MessageBox), 0, &kZero);
    EXPECT_NE(Entry(module_)(kernel_, 1, nullptr), 0);
    com_ = reinterpret_cast<TvxComModule>(search_key_("ComModule", 9, TVX_KEY_ENTRY));
    exe_ = reinterpret_cast<TvxExeModule>(search_key_("ExeModule", 9, TVX_KEY_ENTRY));
    if (data_) {
      EXPECT_NE(Entry(data_)(kernel_, 1, nullptr), 0);
    }
    load_result_ = Entry(qnopt_)(kernel_, 1, nullptr);
  }

  ~Engine() {
    quit_flag_ = 1;
    if (qnopt_) Entry(qnopt_)(kernel_, 0, nullptr);
    if (data_) Entry(data_)(kernel_, 0, nullptr);
    Entry(module_)(kernel_, 0, nullptr);
    free_();
    for (void* h : {qnopt_, data_, module_, kernel_})
      if (h) dlclose(h);
  }

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  int32_t LoadResult() const { return load_result_; }
  int32_t Unload() { return Entry(qnopt_)(kernel_, 0, nullptr); }
  void RemoveOutputKey() { insert_key_("QnMessage", 9, TVX_KEY_SINK, nullptr, 0, nullptr); }

  Outcome Execute(const std::u16string& source) {
    Outcome r;
    int32_t number = 0;
    int32_t begin = -1;
    int32_t end = -1;
    r.compile_code = com_(source.c_str(), &number, &module_handle_, &begin, &end);
    if (r.compile_code != 0) return r;
    Captured().pieces.clear();
    Captured().values.clear();
    r.run_result = exe_(module_handle_, nullptr, &Value, nullptr);
    r.values = Captured().values;
    r.pieces = Captured().pieces;
    r.text = Captured().Text();
    const char16_t* name = nullptr;
    r.error_level = get_run_err_(&name, &r.error_code);
    if (r.error_level && name) r.error_name = name;
    return r;
  }

 private:
  typedef uint8_t (*InitFn)();
  typedef void (*FreeFn)();
  typedef int32_t (*InsertKeyFn)(const char*, int32_t, int32_t, void*, int32_t, const void*);
  typedef void* (*SearchKeyFn)(const char*, int32_t, int32_t);
  typedef int32_t (*GetRunErrFn)(const char16_t**, int32_t*);

  static void Sink(const char16_t* text) { Captured().pieces.emplace_back(text); }
  static void Value(double v) { Captured().values.push_back(v); }
  static int32_t MessageBox(const char16_t* text, const char16_t* caption, int32_t style) {
    Captured().boxes.push_back({text, caption, style});
    return 1;
  }
  static void* Open(const char* path) {
    void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(h, nullptr) << path << ": " << dlerror();
    return h;
  }
  static TvxLibraryEntry Entry(void* lib) {
    return reinterpret_cast<TvxLibraryEntry>(dlsym(lib, "QnDll32W"));
  }
  template <typename T>
  void Bind(T& fn, const char* name) {
    fn = reinterpret_cast<T>(dlsym(kernel_, name));
    ASSERT_NE(fn, nullptr) << name;
  }

  void* kernel_ = nullptr;
  void* module_ = nullptr;
  void* data_ = nullptr;
  void* qnopt_ = nullptr;
  InitFn init_ = nullptr;
  FreeFn free_ = nullptr;
  InsertKeyFn insert_key_ = nullptr;
  SearchKeyFn search_key_ = nullptr;
  GetRunErrFn get_run_err_ = nullptr;
  TvxComModule com_ = nullptr;
  TvxExeModule exe_ = nullptr;
  void* module_handle_ = nullptr;
  uint8_t quit_flag_ = 0;
  int32_t load_result_ = 0;
};

}  // namespace qnopttest
