#pragma once

// The kernel, the module library, the data extension and QnOpt32W, loaded by
// absolute path as the host loads them; a script compiled once and run again
// and again. The qnopt benchmarks share one engine through TheQnOptEngine().

#include <dlfcn.h>

#include <cstdint>
#include <string>

#include "outside/engine/abi.h"

namespace numora::bench {

class QnOptEngine {
 public:
  QnOptEngine() {
    kernel_ = Open(NUMORA_BIN_DIR "/tavrix32w.dll");
    void* module = Open(NUMORA_BIN_DIR "/MTavrix32w.dll");
    void* data = Open(NUMORA_DLL_DIR "/QnData32W.dll");
    void* qnopt = Open(NUMORA_DLL_DIR "/QnOpt32W.dll");
    if (!kernel_ || !module || !data || !qnopt) return;
    auto init = reinterpret_cast<uint8_t (*)()>(dlsym(kernel_, "InitTavrix"));
    auto insert_key =
        reinterpret_cast<int32_t (*)(const char*, int32_t, int32_t, void*, int32_t, const void*)>(
            dlsym(kernel_, "InsertKey"));
    auto search_key = reinterpret_cast<void* (*)(const char*, int32_t, int32_t)>(dlsym(kernel_, "SearchKey"));
    init();
    static const int64_t kZero = 0;
    insert_key("MQN_Quit", 7, TVX_KEY_ENTRY, &quit_, 0, &kZero);
    Entry(module)(kernel_, 1, nullptr);
    Entry(data)(kernel_, 1, nullptr);
    ready_ = Entry(qnopt)(kernel_, 1, nullptr) != 0;
    com_ = reinterpret_cast<TvxComModule>(search_key("ComModule", 9, TVX_KEY_ENTRY));
    exe_ = reinterpret_cast<TvxExeModule>(search_key("ExeModule", 9, TVX_KEY_ENTRY));
    ready_ = ready_ && com_ && exe_;
  }
  QnOptEngine(const QnOptEngine&) = delete;
  QnOptEngine& operator=(const QnOptEngine&) = delete;

  bool Ready() const { return ready_; }
  // Compiles `source` as the module Run() runs.
  bool Compile(const std::u16string& source) {
    int32_t number = 0, begin = -1, end = -1;
    return com_(source.c_str(), &number, &module_, &begin, &end) == 0;
  }
  // Runs the compiled module; its last top-level value.
  double Run() {
    exe_(module_, nullptr, &Keep, nullptr);
    return last_;
  }

 private:
  static void Keep(double v) { last_ = v; }
  static void* Open(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
  static TvxLibraryEntry Entry(void* lib) {
    return reinterpret_cast<TvxLibraryEntry>(dlsym(lib, "QnDll32W"));
  }

  void* kernel_ = nullptr;
  void* module_ = nullptr;
  TvxComModule com_ = nullptr;
  TvxExeModule exe_ = nullptr;
  uint8_t quit_ = 0;
  bool ready_ = false;
  static inline double last_ = 0;
};

// The one engine of the benchmark program, loaded on first use.
inline QnOptEngine& TheQnOptEngine() {
  static QnOptEngine engine;
  return engine;
}

}  // namespace numora::bench
