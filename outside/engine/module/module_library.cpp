// The module library: publishes UseTavrix, ComModule and ExeModule as keys of
// the kernel whose library handle the host passes to QnDll32W.
#include <dlfcn.h>

#include <atomic>
#include <cstdint>

#include "outside/engine/abi.h"
#include "outside/engine/compile_error_codes.h"

#define TVX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Kernel {
  TvxInsertKey insert_key = nullptr;
  TvxSearchKey search_key = nullptr;
  TvxDeleteKey delete_key = nullptr;
  TvxCompileModuleText compile = nullptr;
  TvxExecuteModule execute = nullptr;
  TvxCollect collect = nullptr;                       // optional
  TvxClearStaleRunError clear_stale_error = nullptr;  // optional
};

Kernel g_kernel;
std::atomic<bool> g_workspace_busy{false};

// 1 and 2 take the workspace lock without waiting (0 = taken); 2 is refused
// while the host is about to unload; 0 releases it. The lock is not recursive.
int32_t UseTavrix(int32_t mode) {
  if (mode == 0) {
    // The holder is done with the engine: a safe point to free what its
    // evaluations outside a run left unreachable.
    if (g_workspace_busy.load(std::memory_order_acquire) && g_kernel.collect) g_kernel.collect();
    g_workspace_busy.store(false, std::memory_order_release);
    return 0;
  }
  if (mode != 1 && mode != 2) return 1;
  if (mode == 2 && g_kernel.search_key) {
    auto* quit = static_cast<const volatile uint8_t*>(g_kernel.search_key("MQN_Quit", 7, TVX_KEY_ENTRY));
    if (quit && *quit == 1) return 2;
  }
  bool expected = false;
  if (!g_workspace_busy.compare_exchange_strong(expected, true, std::memory_order_acq_rel)) return 1;
  if (g_kernel.clear_stale_error) g_kernel.clear_stale_error();
  return 0;
}

int32_t ComModuleN(const char16_t* source, int32_t length, int32_t* module_number, void** module_handle,
                   int32_t* error_begin, int32_t* error_end) {
  if (error_begin) *error_begin = -1;
  if (error_end) *error_end = -1;
  if (!g_kernel.compile) return tavrix::kCompileModuleNotFound;
  void* handle = nullptr;
  int32_t code = g_kernel.compile(source, length, &handle, error_begin, error_end);
  if (code == 0 && module_handle) *module_handle = handle;
  (void)module_number;  // the main module keeps its number
  return code;
}

// The text up to its terminating zero.
int32_t ComModule(const char16_t* source, int32_t* module_number, void** module_handle, int32_t* error_begin,
                  int32_t* error_end) {
  return ComModuleN(source, -1, module_number, module_handle, error_begin, error_end);
}

int32_t ExeModule(void* module_handle, TvxIntResult int_result, TvxRealResult real_result,
                  TvxComplexResult complex_result) {
  if (!g_kernel.execute) return -1;
  return g_kernel.execute(module_handle, int_result, real_result, complex_result);
}

const char* const kKeyNames[] = {"UseTavrix", "ComModule", "ExeModule"};

}  // namespace

TVX_EXPORT int32_t QnDll32W(void* engine, int32_t flag, const char16_t*) {
  if ((flag & 0xff) == 0) {
    if (g_kernel.delete_key) {
      for (const char* name : kKeyNames) g_kernel.delete_key(name, 9, TVX_KEY_ENTRY);
      g_kernel.delete_key("ComModuleN", 10, TVX_KEY_ENTRY);
    }
    g_kernel = Kernel{};
    g_workspace_busy.store(false);
    return 1;
  }
  if (!engine) return 0;
  Kernel k;
  k.insert_key = reinterpret_cast<TvxInsertKey>(dlsym(engine, "InsertKey"));
  k.search_key = reinterpret_cast<TvxSearchKey>(dlsym(engine, "SearchKey"));
  k.delete_key = reinterpret_cast<TvxDeleteKey>(dlsym(engine, "DeleteKey"));
  k.compile = reinterpret_cast<TvxCompileModuleText>(dlsym(engine, "TavrixCompileModuleText"));
  k.execute = reinterpret_cast<TvxExecuteModule>(dlsym(engine, "TavrixExecuteModule"));
  k.collect = reinterpret_cast<TvxCollect>(dlsym(engine, "TavrixCollect"));
  k.clear_stale_error = reinterpret_cast<TvxClearStaleRunError>(dlsym(engine, "TavrixClearStaleRunError"));
  if (!k.insert_key || !k.search_key || !k.delete_key || !k.compile || !k.execute) return 0;
  g_kernel = k;
  void* entries[] = {reinterpret_cast<void*>(&UseTavrix), reinterpret_cast<void*>(&ComModule),
                     reinterpret_cast<void*>(&ExeModule)};
  for (int i = 0; i < 3; ++i) g_kernel.insert_key(kKeyNames[i], 9, TVX_KEY_ENTRY, entries[i], 0, nullptr);
  g_kernel.insert_key("ComModuleN", 10, TVX_KEY_ENTRY, reinterpret_cast<void*>(&ComModuleN), 0, nullptr);
  return 1;
}
