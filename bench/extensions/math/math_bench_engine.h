#pragma once

// The engine with the data extension and the math library, in the session
// the tests share (tests/support/engine_session.h), and a module of script functions
// compiled once; the math benchmarks call those functions with RealCal on
// math objects they make themselves.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "outside/engine/abi.h"
#include "tests/support/engine_session.h"

namespace numora::bench {

class MathEngine {
 public:
  // Loads the libraries and compiles the module `source`; ok() tells whether all went well.
  explicit MathEngine(const char16_t* source) : session_(Setup()) {
    if (!session_.Ready() || session_.StartResult(0) == 0) return;
    new_ = session_.Key<TvxNewQnData>("NewQnData");
    del_ = session_.Key<TvxDelQnData>("DelQnData");
    record_ = session_.Key<TvxQnDataRecord>("QnDataRecord");
    real_cal_ = session_.Export<TvxRealCal>("RealCal");
    get_for_ = session_.Export<TvxGetFor>("GetFor");
    int32_t number = 0, begin = -1, end = -1;
    void* module = nullptr;
    if (session_.com(source, &number, &module, &begin, &end) != 0) return;
    ok_ = new_ && del_ && record_ && real_cal_ && get_for_;
  }
  MathEngine(const MathEngine&) = delete;
  MathEngine& operator=(const MathEngine&) = delete;

  bool ok() const { return ok_; }

  // A compiled script function and its parameter slots.
  struct Function {
    void* compiled = nullptr;
    double* params = nullptr;
  };
  Function Get(const char16_t* name) {
    Function f;
    int32_t code = 0;
    get_for_(name, TVX_KIND_REAL, 0, nullptr, &f.compiled, &f.params, &code);
    return f;
  }
  double Call(const Function& f) { return static_cast<double>(real_cal_(f.compiled, f.params)); }

  // A new object of the type with the sizes, holding the values.
  double Make(double type, std::vector<int64_t> sizes, const std::vector<double>& values) {
    sizes.insert(sizes.begin(), static_cast<int64_t>(type));
    const double h =
        std::bit_cast<double>(new_(static_cast<int32_t>(sizes.size() - 1), sizes.data(), nullptr));
    std::copy(values.begin(), values.end(), Record(h)->data);
    return h;
  }
  // The object's record; null when the handle names none.
  TvxArrayRecord* Record(double h) {
    const uint64_t b = std::bit_cast<uint64_t>(h);
    return static_cast<TvxArrayRecord*>(record_(static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)));
  }
  void Free(double h) {
    const uint64_t b = std::bit_cast<uint64_t>(h);
    del_(static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32));
  }

 private:
  static EngineSetup Setup() {
    EngineSetup setup;
    setup.extensions = {NUMORA_DLL_DIR "/QnMath32W.dll"};
    return setup;
  }

  EngineSession session_;
  bool ok_ = false;
  TvxNewQnData new_ = nullptr;
  TvxDelQnData del_ = nullptr;
  TvxQnDataRecord record_ = nullptr;
  TvxRealCal real_cal_ = nullptr;
  TvxGetFor get_for_ = nullptr;
};

}  // namespace numora::bench
