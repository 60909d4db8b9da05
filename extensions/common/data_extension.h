// What an extension library knows of the data extension: its keys, looked up
// once at load, and the type ids the engine gave for type names. Handles of
// objects and of user functions travel inside reals; the helpers here turn
// them back into something usable.
#pragma once

#include <cstdint>
#include <string_view>

#include "extensions/common/kernel_api.h"
#include "outside/engine/abi.h"

namespace numora::ext {

struct DataExtension {
  TvxIsQnData is_qn_data = nullptr;
  TvxQnDataRecord record = nullptr;
  int32_t real_s_id = 0;  // id of "real_s" (arrays of reals), 0 = unknown
  int32_t real_id = 0;    // id of "real" (boxed numbers), 0 = unknown
};

// The library's view (process-wide, filled at load).
DataExtension& Data();

// An entry key of the engine (key type -256) by name; null when missing or no
// kernel is bound.
void* FindEntryKey(std::string_view name);

// The type id the engine gives for a type name (0 when unknown).
int32_t LookUpTypeId(const char16_t* type_name);

// The 64 bits of a real, and back.
uint64_t RealBits(double value);
double BitsToReal(uint64_t bits);

// A user function reached through its handle.
struct UserFunction {
  void* compiled = nullptr;
  double* params = nullptr;  // the function's own parameter vector
  int32_t param_code = -1;   // number of parameters less one, -1 for none
};

// Decodes a function handle (the low 32 bits of the real's bit pattern) with
// GetFor; false when the engine knows no such function.
bool DecodeFunction(double handle, UserFunction& out);
// True when the function assigns to its own parameters (ParaModify).
bool AssignsToParameters(const UserFunction& function);
// The function's value for the parameter vector, as a 64-bit real (0 when
// no kernel is bound). Inline: the searches call it in their inner loops.
inline double Evaluate(const UserFunction& function, double* params) {
  if (const RealCalDoubleFn real_cal = Kernel().RealCalDouble) return real_cal(function.compiled, params);
  const RealCalFn real_cal = Kernel().RealCal;
  if (!real_cal) return 0;
  return static_cast<double>(real_cal(function.compiled, params));
}

// An array of reals reached through its object handle.
struct RealArray {
  int32_t dims = 0;
  int64_t count = 0;
  const int32_t* sizes = nullptr;  // dims sizes
  int32_t* header = nullptr;       // header length, count, sizes
  double* data = nullptr;          // count values, row-major
};

// True when the handle is a live object whose base type is "real_s".
bool DecodeRealArray(double handle, RealArray& out);
// The value of a boxed number (base type "real"); null for anything else.
double* DecodeBoxedNumber(double handle);

}  // namespace numora::ext
