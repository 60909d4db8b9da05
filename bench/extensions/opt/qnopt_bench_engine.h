#pragma once

// The engine with QnOpt32W; a script compiled once and run again and again.
// The qnopt benchmarks share one engine through TheQnOptEngine().

#include "bench/support/script_engine.h"

namespace numora::bench {

using QnOptEngine = ScriptEngine;

// The one engine of the benchmark program, loaded on first use.
inline QnOptEngine& TheQnOptEngine() {
  static QnOptEngine engine(NUMORA_DLL_DIR "/QnOpt32W.dll");
  return engine;
}

}  // namespace numora::bench
