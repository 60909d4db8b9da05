// The data extension's entry: publishes the object keys and hands the object
// store to the kernel.
#include <dlfcn.h>

#include <cstdint>

#include "outside/engine/abi.h"
#include "outside/engine/data/object_store.h"

#define TVX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Built on the first call and shared by the entries below, so that they all work on one table of
// handles.
qndata::ObjectStore& Store() {
  static qndata::ObjectStore store;
  return store;
}

// Rebuilds a handle from its two 32-bit halves: low 5 and high 1 give 0x100000005, which is slot 5
// of generation 1.
uint64_t Join(uint32_t low, uint32_t high) { return (uint64_t{high} << 32) | low; }

int32_t IsQnData(uint32_t low, uint32_t high, int32_t* base) { return Store().TypeOf(Join(low, high), base); }

// Mode 2 derives a type from *type_id and returns the new id; mode 0 removes *type_id and returns
// it. 0 means failure, which includes removing a base type; *type_id itself is not written.
int32_t RegQnDataType(int32_t mode, int32_t* type_id, void*, void*, TvxTypeCallback callback) {
  if (!type_id) return 0;
  if (mode == 2) return Store().Derive(*type_id, callback);
  if (mode == 0) return Store().RemoveType(*type_id) ? *type_id : 0;
  return 0;
}

int64_t NewQnData(int32_t count, const int64_t* items, void*) {
  return static_cast<int64_t>(Store().Create(count, items));
}

// As NewQnData, but a new array's elements are left as the memory held them:
// for a creator that writes every element at once.
int64_t NewQnDataRaw(int32_t count, const int64_t* items, void*) {
  return static_cast<int64_t>(Store().Create(count, items, false));
}

int64_t NewCopyQnData(int32_t, const int64_t* handle, void*) {
  if (!handle) return 0;
  return static_cast<int64_t>(Store().Copy(static_cast<uint64_t>(*handle)));
}

// Returns 0 when the object was deleted and 1 when the handle was not live, the reverse of
// Store().Delete.
int32_t DelQnData(uint32_t low, uint32_t high) { return Store().Delete(Join(low, high)) ? 0 : 1; }

void* QnDataRecord(uint32_t low, uint32_t high) { return Store().Record(Join(low, high)); }

// The kernel's view of the store.
int32_t TypeOfBits(uint64_t bits, int32_t* base) { return Store().TypeOf(bits, base); }
TvxTypeCallback CallbackOf(int32_t id) { return Store().CallbackOf(id); }
int32_t* TypeIdOf(const char16_t* name) { return name ? Store().TypeIdOf(name) : nullptr; }
void MarkBegin() { Store().MarkBegin(); }
void Mark(uint64_t bits) { Store().Mark(bits); }
uint64_t Sweep() { return Store().Sweep(); }

TvxObjectStore g_store_view;

struct KeyEntry {
  const char* name;
  int32_t length;
  void* value;
};

const KeyEntry kKeys[] = {
    {"IsQnData", 8, reinterpret_cast<void*>(&IsQnData)},
    {"RegQnDataType", 13, reinterpret_cast<void*>(&RegQnDataType)},
    {"NewQnData", 9, reinterpret_cast<void*>(&NewQnData)},
    {"NewQnDataRaw", 12, reinterpret_cast<void*>(&NewQnDataRaw)},
    {"NewCopyQnData", 13, reinterpret_cast<void*>(&NewCopyQnData)},
    {"DelQnData", 9, reinterpret_cast<void*>(&DelQnData)},
    {"QnDataRecord", 12, reinterpret_cast<void*>(&QnDataRecord)},
};

TvxDeleteKey g_delete_key = nullptr;
TvxExMsgWithTavrix g_ex_msg = nullptr;

}  // namespace

// A low byte of 0 in `flag` means detach, other values attach. Attaching without an engine, or
// with one of its three functions absent, returns 0 and changes nothing.
TVX_EXPORT int32_t QnDll32W(void* engine, int32_t flag, const char16_t*) {
  if ((flag & 0xff) == 0) {
    if (g_delete_key)
      for (const KeyEntry& k : kKeys) g_delete_key(k.name, k.length, TVX_KEY_ENTRY);
    // Sent before Clear, so that the kernel hears of the detachment while the objects still exist.
    if (g_ex_msg) g_ex_msg(TVX_MSG_DETACH_STORE, &g_store_view, nullptr, nullptr);
    g_delete_key = nullptr;
    g_ex_msg = nullptr;
    Store().Clear();
    return 1;
  }
  if (!engine) return 0;
  auto insert_key = reinterpret_cast<TvxInsertKey>(dlsym(engine, "InsertKey"));
  auto delete_key = reinterpret_cast<TvxDeleteKey>(dlsym(engine, "DeleteKey"));
  auto ex_msg = reinterpret_cast<TvxExMsgWithTavrix>(dlsym(engine, "ExMsgWithTavrix"));
  if (!insert_key || !delete_key || !ex_msg) return 0;
  // Kept because detaching uses them without looking them up again.
  g_delete_key = delete_key;
  g_ex_msg = ex_msg;
  // Filled before the attach message, which passes its address. The last member points at the
  // counter inside the store, so its current value can be read without a call.
  g_store_view = {&TypeOfBits, &CallbackOf, &TypeIdOf, &MarkBegin, &Mark, &Sweep, Store().CreatedCounter()};
  for (const KeyEntry& k : kKeys) insert_key(k.name, k.length, TVX_KEY_ENTRY, k.value, 0, nullptr);
  ex_msg(TVX_MSG_ATTACH_STORE, &g_store_view, nullptr, nullptr);
  return 1;
}
