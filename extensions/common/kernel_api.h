// The engine kernel's exports as an extension library binds them: one
// process-wide set of pointers per library, resolved by name from the
// kernel's library handle when the library is loaded.
#pragma once

#include <cstdint>
#include <span>

namespace numora::ext {

typedef int32_t (*GetRunErrFn)(const char16_t** name, int32_t* code);
typedef int32_t (*TestRunErrFn)();
typedef void (*SetRunErrFn)(int32_t level, const char16_t* name, int32_t code, int32_t reserved,
                            void* caller);
typedef void* (*CompileFn)(const char16_t* source, int32_t* code, int32_t* begin, int32_t* end);
typedef int64_t (*IntCalFn)(void* compiled, double* params);
typedef long double (*RealCalFn)(void* compiled, double* params);
typedef double (*RealCalDoubleFn)(void* compiled, double* params);
typedef void* (*CallerStackFn)();
typedef double (*RealCalDoubleOnFn)(void* stack, void* compiled, double* params);
typedef void (*ComplexCalFn)(void* compiled, double* params, double* re, double* im);
typedef int32_t (*DeleteForFn)(int32_t reserved, void* compiled);
typedef int32_t (*SetFunctionFn)(int32_t kind, const char16_t* name, void* entry, int32_t arg_code);
typedef int32_t (*SetConstFn)(int32_t kind, const char16_t* name, const void* value);
typedef int32_t (*DeleteConstOrFunctionFn)(int32_t kind, const char16_t* name);
typedef uint8_t (*GetForStrFn)(void* caller, char16_t** buffer, int32_t* lowest, int32_t* highest);
typedef uint8_t (*GetForFn)(const char16_t* name, int32_t kind, uint32_t handle, void** unread,
                            void** compiled, double** params, int32_t* param_code);
typedef uint8_t (*ParaModifyFn)(int32_t reserved, void* compiled);
typedef int32_t (*InsertKeyFn)(const char* name, int32_t length, int32_t type, void* value, int32_t reserved,
                               void** previous);
typedef void* (*SearchKeyFn)(const char* name, int32_t length, int32_t type);
typedef int32_t (*DeleteKeyFn)(const char* name, int32_t length, int32_t type);
typedef void* (*ExMsgWithTavrixFn)(int32_t code, void* p1, void* p2, void* p3);

enum class KernelExport {
  GetRunErr,
  TestRunErr,
  SetRunErr,
  IntCom,
  RealCom,
  ComplexCom,
  IntCal,
  RealCal,
  ComplexCal,
  DeleteFor,
  SetFunction,
  SetConst,
  DeleteConstOrFunction,
  GetForStr,
  GetFor,
  ParaModify,
  InsertKey,
  SearchKey,
  DeleteKey,
  ExMsgWithTavrix,
};

// The exported name of a kernel function.
const char* KernelExportName(KernelExport which);

struct KernelApi {
  GetRunErrFn GetRunErr = nullptr;
  TestRunErrFn TestRunErr = nullptr;
  SetRunErrFn SetRunErr = nullptr;
  CompileFn IntCom = nullptr;
  CompileFn RealCom = nullptr;
  CompileFn ComplexCom = nullptr;
  IntCalFn IntCal = nullptr;
  RealCalFn RealCal = nullptr;
  // RealCal's value as a double (no trip through the x87 stack): bound with
  // RealCal when the kernel has it, null otherwise.
  RealCalDoubleFn RealCalDouble = nullptr;
  // RealCalDouble on the calling thread's stack, looked up once by
  // CallerStack for a run of calls on that thread: bound with RealCal, both
  // or neither, when the kernel has them.
  CallerStackFn CallerStack = nullptr;
  RealCalDoubleOnFn RealCalDoubleOn = nullptr;
  ComplexCalFn ComplexCal = nullptr;
  DeleteForFn DeleteFor = nullptr;
  SetFunctionFn SetFunction = nullptr;
  SetConstFn SetConst = nullptr;
  DeleteConstOrFunctionFn DeleteConstOrFunction = nullptr;
  GetForStrFn GetForStr = nullptr;
  GetForFn GetFor = nullptr;
  ParaModifyFn ParaModify = nullptr;
  InsertKeyFn InsertKey = nullptr;
  SearchKeyFn SearchKey = nullptr;
  DeleteKeyFn DeleteKey = nullptr;
  ExMsgWithTavrixFn ExMsgWithTavrix = nullptr;

  bool operator==(const KernelApi&) const = default;
};

// Resolves the listed exports from the kernel's library handle into `api`;
// exports not listed are left null (RealCalDouble goes with RealCal, where
// the kernel has it). False (and `api` untouched) when any listed one is
// missing.
bool BindKernel(void* engine, std::span<const KernelExport> exports, KernelApi& api);

// The library's bound kernel (all null before a load and after an unload).
// Inline: evaluation loops reach RealCal through it once per call.
inline KernelApi& Kernel() {
  static KernelApi api;
  return api;
}

}  // namespace numora::ext
