#pragma once

// The engine as the host loads it: the kernel, the module library, the data
// extension and one more extension library, opened by absolute path.
// EngineLibraries only opens them; ScriptEngine also starts them and runs a
// script compiled once again and again.

#include <dlfcn.h>

#include <cstdint>
#include <string>

#include "outside/engine/abi.h"

namespace numora::bench {

struct EngineLibraries {
  // Opens the four libraries; opened() tells whether all were found.
  explicit EngineLibraries(const char* extension_path)
      : kernel(Open(NUMORA_BIN_DIR "/tavrix32w.dll")),
        module(Open(NUMORA_BIN_DIR "/MTavrix32w.dll")),
        data(Open(NUMORA_DLL_DIR "/QnData32W.dll")),
        extension(Open(extension_path)) {}

  bool opened() const { return kernel && module && data && extension; }

  // The kernel export `name` as the function type F.
  template <typename F>
  F Kernel(const char* name) const {
    return reinterpret_cast<F>(dlsym(kernel, name));
  }
  // The entry every library is started (1) and stopped (0) through.
  static TvxLibraryEntry Entry(void* lib) {
    return reinterpret_cast<TvxLibraryEntry>(dlsym(lib, "QnDll32W"));
  }
  static void* Open(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }

  void* kernel;
  void* module;
  void* data;
  void* extension;
};

class ScriptEngine {
 public:
  // Loads and starts the libraries with the extension at `extension_path`.
  explicit ScriptEngine(const char* extension_path) : libs_(extension_path) {
    if (!libs_.opened()) return;
    auto insert_key =
        libs_.Kernel<int32_t (*)(const char*, int32_t, int32_t, void*, int32_t, const void*)>("InsertKey");
    auto search_key = libs_.Kernel<void* (*)(const char*, int32_t, int32_t)>("SearchKey");
    libs_.Kernel<uint8_t (*)()>("InitTavrix")();
    static const int64_t kZero = 0;
    insert_key("MQN_Quit", 7, TVX_KEY_ENTRY, &quit_, 0, &kZero);
    EngineLibraries::Entry(libs_.module)(libs_.kernel, 1, nullptr);
    EngineLibraries::Entry(libs_.data)(libs_.kernel, 1, nullptr);
    ready_ = EngineLibraries::Entry(libs_.extension)(libs_.kernel, 1, nullptr) != 0;
    com_ = reinterpret_cast<TvxComModule>(search_key("ComModule", 9, TVX_KEY_ENTRY));
    exe_ = reinterpret_cast<TvxExeModule>(search_key("ExeModule", 9, TVX_KEY_ENTRY));
    ready_ = ready_ && com_ && exe_;
  }
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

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

  EngineLibraries libs_;
  void* module_ = nullptr;
  TvxComModule com_ = nullptr;
  TvxExeModule exe_ = nullptr;
  uint8_t quit_ = 0;
  bool ready_ = false;
  static inline double last_ = 0;
};

}  // namespace numora::bench
