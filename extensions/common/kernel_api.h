// The engine kernel's exports as an extension library binds them: one
// process-wide set of pointers per library, resolved by name from the
// kernel's library handle when the library is loaded.
#pragma once

#include <cstdint>
#include <span>

#include "outside/engine/abi.h"

namespace numora::ext {

// The types are the kernel's own (outside/engine/abi.h).
using GetRunErrFn = TvxGetRunErr;
using TestRunErrFn = TvxTestRunErr;
using SetRunErrFn = TvxSetRunErr;
using CompileFn = TvxCompileFunction;
using IntCalFn = TvxIntCal;
using RealCalFn = TvxRealCal;
using RealCalDoubleFn = TvxRealCalDouble;
using CallerStackFn = TvxCallerStack;
using RealCalDoubleOnFn = TvxRealCalDoubleOn;
using ComplexCalFn = TvxComplexCal;
using DeleteForFn = TvxDeleteFor;
using SetFunctionFn = TvxSetFunction;
using SetConstFn = TvxSetConst;
using DeleteConstOrFunctionFn = TvxDeleteConstOrFunction;
using GetForStrFn = TvxGetForStr;
using GetForFn = TvxGetFor;
using ParaModifyFn = TvxParaModify;
using InsertKeyFn = TvxInsertKey;
using SearchKeyFn = TvxSearchKey;
using DeleteKeyFn = TvxDeleteKey;
using ExMsgWithTavrixFn = TvxExMsgWithTavrix;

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
