// Loads the engine's three libraries (and the test extension) by absolute
// path, the way the host does, and runs scripts through the module keys.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "outside/engine/abi.h"
#include "outside/engine/compile_error_codes.h"

namespace enginetest {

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
  typedef uint8_t (*InitFn)();
  typedef void (*FreeFn)();
  typedef int32_t (*InsertKeyFn)(const char*, int32_t, int32_t, void*, int32_t, const void*);
  typedef void* (*SearchKeyFn)(const char*, int32_t, int32_t);
  typedef int32_t (*TestRunErrFn)();
  typedef void (*SetRunErrFn)(int32_t, const char16_t*, int32_t, int32_t, void*);
  typedef int32_t (*GetRunErrFn)(const char16_t**, int32_t*);
  typedef int32_t (*SetFunctionFn)(int32_t, const char16_t*, void*, int32_t);
  typedef int32_t (*SetConstFn)(int32_t, const char16_t*, const void*);
  typedef int32_t (*DeleteFn)(int32_t, const char16_t*);
  typedef uint8_t (*GetForFn)(const char16_t*, int32_t, uint32_t, void*, void**, double**, int32_t*);
  typedef long double (*RealCalFn)(void*, double*);
  typedef uint8_t (*ParaModifyFn)(int32_t, void*);
  typedef uint8_t (*GetForStrFn)(void*, char16_t**, int32_t*, int32_t*);
  typedef void* (*ExMsgFn)(int32_t, void*, void*, void*);

  explicit Engine(bool with_test_extension = true) {
    kernel_ = Open(NUMORA_BIN_DIR "/tavrix32w.dll");
    module_ = Open(NUMORA_BIN_DIR "/MTavrix32w.dll");
    data_ = Open(NUMORA_DLL_DIR "/QnData32W.dll");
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
    EXPECT_EQ(init(), 1);
    static const int64_t kZero = 0;
    insert_key("MQN_Quit", 7, TVX_KEY_ENTRY, &quit_flag, 0, &kZero);
    insert_key("QnMessage", 9, TVX_KEY_SINK, reinterpret_cast<void*>(&CaptureText), 0, &kZero);
    EXPECT_NE(Entry(module_)(kernel_, 1, nullptr), 0);
    use = reinterpret_cast<TvxUseTavrix>(search_key("UseTavrix", 9, TVX_KEY_ENTRY));
    com = reinterpret_cast<TvxComModule>(search_key("ComModule", 9, TVX_KEY_ENTRY));
    com_n = reinterpret_cast<TvxComModuleN>(search_key("ComModuleN", 10, TVX_KEY_ENTRY));
    exe = reinterpret_cast<TvxExeModule>(search_key("ExeModule", 9, TVX_KEY_ENTRY));
    EXPECT_NE(Entry(data_)(kernel_, 1, nullptr), 0);
    if (with_test_extension) {
      extension_ = Open(TEST_EXTENSION_PATH);
      EXPECT_NE(Entry(extension_)(kernel_, 1, nullptr), 0);
    }
    EXPECT_TRUE(use && com && com_n && exe);
  }

  ~Engine() {
    quit_flag = 1;
    if (extension_) Entry(extension_)(kernel_, 0, nullptr);
    Entry(data_)(kernel_, 0, nullptr);
    Entry(module_)(kernel_, 0, nullptr);
    free_engine();
    for (void* h : {extension_, data_, module_, kernel_})
      if (h) dlclose(h);
  }

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The whole text, NULs included, as the host hands it over.
  Outcome Compile(const std::u16string& source) {
    Outcome o;
    int32_t number = 0;
    o.compile_code = com_n(source.data(), static_cast<int32_t>(source.size()), &number, &module_handle,
                           &o.error_begin, &o.error_end);
    return o;
  }

  Outcome Run(const std::u16string& source) {
    Outcome o = Compile(source);
    if (o.compile_code != 0) return o;
    CapturedOutput().clear();
    CapturedValues().clear();
    o.run_result = exe(module_handle, nullptr, &CaptureReal, nullptr);
    o.values = CapturedValues();
    o.output = CapturedOutput();
    return o;
  }

  template <typename T>
  T Key(const char* name) {
    return reinterpret_cast<T>(
        search_key(name, static_cast<int32_t>(std::char_traits<char>::length(name)), TVX_KEY_ENTRY));
  }

  void* kernel_handle() const { return kernel_; }

  InitFn init;
  FreeFn free_engine;
  InsertKeyFn insert_key;
  SearchKeyFn search_key;
  TestRunErrFn test_run_err;
  SetRunErrFn set_run_err;
  GetRunErrFn get_run_err;
  SetFunctionFn set_function;
  SetConstFn set_const;
  DeleteFn delete_entry;
  GetForFn get_for;
  RealCalFn real_cal;
  ParaModifyFn para_modify;
  GetForStrFn get_for_str;
  ExMsgFn ex_msg;
  TvxUseTavrix use = nullptr;
  TvxComModule com = nullptr;
  TvxComModuleN com_n = nullptr;
  TvxExeModule exe = nullptr;
  void* module_handle = nullptr;
  uint8_t quit_flag = 0;

 private:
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
  void* extension_ = nullptr;
};

inline std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace enginetest
