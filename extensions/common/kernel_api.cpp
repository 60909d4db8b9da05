/*
 * Looks kernel functions up by name with dlsym and stores them in a KernelApi. A table pairs each
 * export name with a small function that casts the untyped address for its own member, so
 * BindKernel can simply loop over enum values. The pointers are gathered in a local struct, which
 * reaches the caller only when every listed export was found.
 */
#include "extensions/common/kernel_api.h"

#include <dlfcn.h>

namespace numora::ext {

namespace {

template <typename Fn>
void Set(Fn& member, void* address) {
  member = reinterpret_cast<Fn>(address);
}

// The enum value is the index into the table: GetRunErr = 0 picks the first slot, IntCom = 3 the
// fourth. A new enumerator therefore needs its slot at the same position.
struct ExportSlot {
  const char* name;
  void (*assign)(KernelApi& api, void* address);
};

// In the order of KernelExport.
const ExportSlot kSlots[] = {
    {"GetRunErr", [](KernelApi& a, void* p) { Set(a.GetRunErr, p); }},
    {"TestRunErr", [](KernelApi& a, void* p) { Set(a.TestRunErr, p); }},
    {"SetRunErr", [](KernelApi& a, void* p) { Set(a.SetRunErr, p); }},
    {"IntCom", [](KernelApi& a, void* p) { Set(a.IntCom, p); }},
    {"RealCom", [](KernelApi& a, void* p) { Set(a.RealCom, p); }},
    {"ComplexCom", [](KernelApi& a, void* p) { Set(a.ComplexCom, p); }},
    {"IntCal", [](KernelApi& a, void* p) { Set(a.IntCal, p); }},
    {"RealCal", [](KernelApi& a, void* p) { Set(a.RealCal, p); }},
    {"ComplexCal", [](KernelApi& a, void* p) { Set(a.ComplexCal, p); }},
    {"DeleteFor", [](KernelApi& a, void* p) { Set(a.DeleteFor, p); }},
    {"SetFunction", [](KernelApi& a, void* p) { Set(a.SetFunction, p); }},
    {"SetConst", [](KernelApi& a, void* p) { Set(a.SetConst, p); }},
    {"DeleteConstOrFunction", [](KernelApi& a, void* p) { Set(a.DeleteConstOrFunction, p); }},
    {"GetForStr", [](KernelApi& a, void* p) { Set(a.GetForStr, p); }},
    {"GetFor", [](KernelApi& a, void* p) { Set(a.GetFor, p); }},
    {"ParaModify", [](KernelApi& a, void* p) { Set(a.ParaModify, p); }},
    {"InsertKey", [](KernelApi& a, void* p) { Set(a.InsertKey, p); }},
    {"SearchKey", [](KernelApi& a, void* p) { Set(a.SearchKey, p); }},
    {"DeleteKey", [](KernelApi& a, void* p) { Set(a.DeleteKey, p); }},
    {"ExMsgWithTavrix", [](KernelApi& a, void* p) { Set(a.ExMsgWithTavrix, p); }},
};

}  // namespace

const char* KernelExportName(KernelExport which) { return kSlots[static_cast<int>(which)].name; }

bool BindKernel(void* engine, std::span<const KernelExport> exports, KernelApi& api) {
  if (!engine) return false;
  KernelApi bound;
  for (KernelExport which : exports) {
    const ExportSlot& s = kSlots[static_cast<int>(which)];
    void* address = dlsym(engine, s.name);
    if (!address) return false;
    s.assign(bound, address);
  }
  if (bound.RealCal) {
    // Optional: when the lookup gives null, the member stays null and binding still succeeds.
    Set(bound.RealCalDouble, dlsym(engine, "TavrixRealCalDouble"));
    void* caller_stack = dlsym(engine, "TavrixCallerStack");
    void* call_on = dlsym(engine, "TavrixRealCalDoubleOn");
    // Set as a pair, so a caller that finds one pointer can rely on the other.
    if (caller_stack && call_on) {
      Set(bound.CallerStack, caller_stack);
      Set(bound.RealCalDoubleOn, call_on);
    }
  }
  // Replaces the whole struct, so a pointer from an earlier bind that is not listed now becomes
  // null.
  api = bound;
  return true;
}

}  // namespace numora::ext
