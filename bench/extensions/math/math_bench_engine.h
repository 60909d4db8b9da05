#pragma once

// The engine with the data extension and the math library, loaded by
// absolute path as the host loads them, and a module of script functions
// compiled once; the math benchmarks call those functions with RealCal on
// math objects they make themselves.

#include <dlfcn.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "bench/support/script_engine.h"
#include "outside/engine/abi.h"

namespace numora::bench {

class MathEngine {
 public:
  // Loads the libraries and compiles the module `source`; ok() tells whether all went well.
  explicit MathEngine(const char16_t* source) : libs_(NUMORA_DLL_DIR "/QnMath32W.dll") {
    if (!libs_.opened()) return;
    libs_.Kernel<uint8_t (*)()>("InitTavrix")();
    for (void* lib : {libs_.module, libs_.data, libs_.extension})
      if (!EngineLibraries::Entry(lib)(libs_.kernel, 1, nullptr)) return;
    auto search = libs_.Kernel<void* (*)(const char*, int32_t, int32_t)>("SearchKey");
    auto compile = reinterpret_cast<TvxComModule>(search("ComModule", 9, TVX_KEY_ENTRY));
    new_ = reinterpret_cast<TvxNewQnData>(search("NewQnData", 9, TVX_KEY_ENTRY));
    del_ = reinterpret_cast<TvxDelQnData>(search("DelQnData", 9, TVX_KEY_ENTRY));
    record_ = reinterpret_cast<TvxQnDataRecord>(search("QnDataRecord", 12, TVX_KEY_ENTRY));
    real_cal_ = libs_.Kernel<long double (*)(void*, double*)>("RealCal");
    get_for_ = libs_.Kernel<GetForFn>("GetFor");
    int32_t number = 0, begin = -1, end = -1;
    void* module = nullptr;
    if (!compile || compile(source, &number, &module, &begin, &end) != 0) return;
    ok_ = new_ && del_ && record_ && real_cal_ && get_for_;
  }
  ~MathEngine() {
    for (void* lib : {libs_.extension, libs_.data, libs_.module})
      if (lib && libs_.kernel) EngineLibraries::Entry(lib)(libs_.kernel, 0, nullptr);
    if (libs_.kernel) libs_.Kernel<void (*)()>("FreeTavrix")();
    for (void* lib : {libs_.extension, libs_.data, libs_.module, libs_.kernel})
      if (lib) dlclose(lib);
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
  typedef uint8_t (*GetForFn)(const char16_t*, int32_t, uint32_t, void*, void**, double**, int32_t*);

  EngineLibraries libs_;
  bool ok_ = false;
  TvxNewQnData new_ = nullptr;
  TvxDelQnData del_ = nullptr;
  TvxQnDataRecord record_ = nullptr;
  long double (*real_cal_)(void*, double*) = nullptr;
  GetForFn get_for_ = nullptr;
};

}  // namespace numora::bench
