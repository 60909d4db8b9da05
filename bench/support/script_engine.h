#pragma once

// The engine as the host loads it, with one more extension library, in the
// session the tests share (tests/support/engine_session.h); a script is
// compiled once and run again and again.

#include <cstdint>
#include <string>

#include "outside/engine/abi.h"
#include "tests/support/engine_session.h"

namespace numora::bench {

class ScriptEngine {
 public:
  // Loads and starts the libraries with the extension at `extension_path`.
  explicit ScriptEngine(const char* extension_path) : session_(Setup(extension_path)) {}
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  bool Ready() const { return session_.Ready() && session_.StartResult(0) != 0; }
  // Compiles `source` as the module Run() runs.
  bool Compile(const std::u16string& source) {
    int32_t number = 0, begin = -1, end = -1;
    return session_.com(source.c_str(), &number, &module_, &begin, &end) == 0;
  }
  // Runs the compiled module; its last top-level value.
  double Run() {
    session_.exe(module_, nullptr, &Keep, nullptr);
    return last_;
  }

 private:
  static EngineSetup Setup(const char* extension_path) {
    EngineSetup setup;
    setup.extensions = {extension_path};
    return setup;
  }
  static void Keep(double v) { last_ = v; }

  EngineSession session_;
  void* module_ = nullptr;
  static inline double last_ = 0;
};

}  // namespace numora::bench
