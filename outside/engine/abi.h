// Binary interface shared by the engine kernel, the module library, the data
// extension and the libraries that plug into them. Every export is extern "C";
// texts are UTF-16 (char16_t) unless a name says otherwise.
#pragma once

#include <cstdint>

extern "C" {

// A registered script function: m = number of arguments less one, xx = the
// m + 1 argument values (writable), caller = the running module's context.
typedef double (*TvxFunction)(int32_t m, double* xx, void* caller);

// The operator callback of an object type (codes 4..8: + - * / ^ with the two
// operands in xx[0], xx[1]; 31: information text of xx[0]; 32: element store
// xx[0][xx[1..m-1]] = xx[m]; 33: element read xx[0][xx[1..m]]). The value goes
// to *result.
typedef int32_t (*TvxTypeCallback)(int32_t m, double* xx, void* caller, double* result, void* reserved,
                                   int32_t code);

// Output sink stored under the key "QnMessage" (key type 256).
typedef void (*TvxMessageSink)(const char16_t* text);

// Result callbacks given to ExeModule.
typedef void (*TvxIntResult)(int64_t value);
typedef void (*TvxRealResult)(double value);
typedef void (*TvxComplexResult)(double re, double im);

// Entry of every library the host loads: engine = the kernel's library handle,
// flag: low byte non-zero loads, zero unloads; result non-zero = ready.
typedef int32_t (*TvxLibraryEntry)(void* engine, int32_t flag, const char16_t* parameter);

// The kernel's exports (tavrix32w.dll), as whoever binds one by name calls
// it. The kernel's definitions are checked against these types.
typedef uint8_t (*TvxInitTavrix)();
typedef void (*TvxFreeTavrix)();
// The caller's variable is neither read nor written.
typedef int32_t (*TvxInsertKey)(const char* name, int32_t length, int32_t type, void* value, int32_t reserved,
                                const void* caller_variable);
typedef void* (*TvxSearchKey)(const char* name, int32_t length, int32_t type);
typedef int32_t (*TvxDeleteKey)(const char* name, int32_t length, int32_t type);
typedef int32_t (*TvxTestRunErr)();
typedef void (*TvxSetRunErr)(int32_t level, const char16_t* name, int32_t code, int32_t reserved,
                             void* caller);
typedef int32_t (*TvxGetRunErr)(const char16_t** name, int32_t* code);
typedef int32_t (*TvxSetFunction)(int32_t kind, const char16_t* name, void* entry, int32_t arg_code);
typedef int32_t (*TvxSetConst)(int32_t kind, const char16_t* name, const void* value);
typedef int32_t (*TvxDeleteConstOrFunction)(int32_t kind, const char16_t* name);
// `unread` is left untouched.
typedef uint8_t (*TvxGetFor)(const char16_t* name, int32_t kind, uint32_t handle, void* unread,
                             void** compiled, double** params, int32_t* param_code);
typedef long double (*TvxRealCal)(void* compiled, double* params);
typedef int64_t (*TvxIntCal)(void* compiled, double* params);
typedef void (*TvxComplexCal)(void* compiled, double* params, double* re, double* im);
// RealCom, IntCom and ComplexCom.
typedef void* (*TvxCompileFunction)(const char16_t* source, int32_t* error_code, int32_t* error_begin,
                                    int32_t* error_end);
typedef int32_t (*TvxDeleteFor)(int32_t reserved, void* compiled);
typedef uint8_t (*TvxParaModify)(int32_t reserved, void* compiled);
typedef uint8_t (*TvxGetForStr)(void* caller, char16_t** buffer, int32_t* lowest, int32_t* highest);
typedef void* (*TvxExMsgWithTavrix)(int32_t code, void* p1, void* p2, void* p3);
// Our own exports beside those: TavrixRealCalDouble, TavrixCallerStack,
// TavrixRealCalDoubleOn for the extensions; TavrixCompileModuleText,
// TavrixCompileModule, TavrixExecuteModule, TavrixCollect and
// TavrixClearStaleRunError for the module library.
typedef double (*TvxRealCalDouble)(void* compiled, double* params);
typedef void* (*TvxCallerStack)();
typedef double (*TvxRealCalDoubleOn)(void* stack, void* compiled, double* params);
typedef int32_t (*TvxCompileModuleText)(const char16_t* source, int32_t length, void** module_handle,
                                        int32_t* error_begin, int32_t* error_end);
typedef int32_t (*TvxCompileModule)(const char16_t* source, void** module_handle, int32_t* error_begin,
                                    int32_t* error_end);
typedef int32_t (*TvxExecuteModule)(void* module_handle, TvxIntResult int_result, TvxRealResult real_result,
                                    TvxComplexResult complex_result);
typedef void (*TvxCollect)();
typedef void (*TvxClearStaleRunError)();

// Keys of the module library (type -256).
typedef int32_t (*TvxUseTavrix)(int32_t mode);
typedef int32_t (*TvxComModule)(const char16_t* source, int32_t* module_number, void** module_handle,
                                int32_t* error_begin, int32_t* error_end);
// "ComModuleN" (length 10): ComModule over exactly `length` characters of
// the source, so a NUL inside it is compiled (an unknown character) instead of
// ending the text.
typedef int32_t (*TvxComModuleN)(const char16_t* source, int32_t length, int32_t* module_number,
                                 void** module_handle, int32_t* error_begin, int32_t* error_end);
typedef int32_t (*TvxExeModule)(void* module_handle, TvxIntResult int_result, TvxRealResult real_result,
                                TvxComplexResult complex_result);

// Keys of the data extension (type -256).
typedef int32_t (*TvxIsQnData)(uint32_t low, uint32_t high, int32_t* base_type);
typedef int32_t (*TvxRegQnDataType)(int32_t mode, int32_t* type_id, void* reserved1, void* reserved2,
                                    TvxTypeCallback callback);
typedef int64_t (*TvxNewQnData)(int32_t count, const int64_t* items, void* caller);
typedef int64_t (*TvxNewCopyQnData)(int32_t reserved, const int64_t* handle, void* caller);
typedef int32_t (*TvxDelQnData)(uint32_t low, uint32_t high);
// "QnDataRecord": the record of a live handle, null for anything else. An
// array's record is a TvxArrayRecord; a boxed number's record is its double.
typedef void* (*TvxQnDataRecord)(uint32_t low, uint32_t high);

// Record of an array object. header[0] = header length (dimensions + 2),
// header[1] = element count, header[2..] = the sizes; the header always has
// room for TVX_MAX_DIMS sizes. data = the elements, row-major.
struct TvxArrayRecord {
  int32_t* header;
  double* data;
};
enum { TVX_MAX_DIMS = 16 };

// The object store that the data extension hands to the kernel with
// ExMsgWithTavrix(TVX_MSG_ATTACH_STORE, &store, 0, 0); the kernel uses it for
// type names (code 7), operators on objects and collecting unreachable objects.
struct TvxObjectStore {
  int32_t (*type_of)(uint64_t bits, int32_t* base_type);  // 0 = not a live object
  TvxTypeCallback (*callback_of)(int32_t type_id);
  int32_t* (*type_id_of)(const char16_t* type_name);  // null = no such type
  void (*mark_begin)();
  void (*mark)(uint64_t bits);  // ignores anything that is not a live object
  uint64_t (*sweep)();          // frees every unmarked object, returns how many
  const uint64_t* created;      // objects created since the last sweep, large ones weighing more
};

enum {
  TVX_MSG_FUNCTION_NAME = 2,
  TVX_MSG_TYPE_ID = 7,
  TVX_MSG_CREATED = 15,
  TVX_MSG_GRID_STORE = 16,
  TVX_MSG_ATTACH_STORE = 100,
  TVX_MSG_DETACH_STORE = 101,
};

// Function kinds and key types.
enum {
  TVX_KIND_REAL = 2,
  TVX_KIND_FUNCTION = 5,
  TVX_KIND_INT_CONST = 7,
  TVX_KIND_REAL_CONST = 8,
  TVX_KEY_ENTRY = -256,
  TVX_KEY_SINK = 256,
};

}  // extern "C"
