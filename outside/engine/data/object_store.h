// The data extension's objects: arrays of reals and boxed numbers, reached
// through validated 64-bit handles (slot index in the low 32 bits, a
// generation from 1 to 2^20 - 1 in the high 32 bits). A number that is not a
// live handle is simply "not an object"; handle bits are never a pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "outside/engine/abi.h"
#include "platform/large_blocks.h"

namespace qndata {

enum BaseType : int32_t { kRealArray = 1, kReal = 2, kCharArray = 3 };

struct Object {
  int32_t type = 0;
  TvxArrayRecord record{};             // arrays: the record the handle leads to
  int32_t header[TVX_MAX_DIMS + 2]{};  // header length, element count, sizes
  // Uninitialised until its creator fills it; a large array is a large
  // block (huge pages, the memory of a freed array of about its size).
  std::vector<double, numora::UninitialisedLargeAllocator<double>> data;
  double number = 0;  // boxed numbers: the record is this double
};

class ObjectStore {
 public:
  ObjectStore();

  // Types. Base types are "real_s" (1), "real" (2) and "wchar_s" (3).
  int32_t* TypeIdOf(const std::u16string& name);
  int32_t Derive(int32_t base_of, TvxTypeCallback callback);  // 0 = failure
  bool RemoveType(int32_t id);
  TvxTypeCallback CallbackOf(int32_t id) const;
  int32_t BaseOf(int32_t id) const;  // 0 = no such live type

  // Objects. Handles are 0 on failure. An array made with `zeroed` false
  // holds whatever its memory held: for a creator that writes every element.
  uint64_t Create(int32_t count, const int64_t* items, bool zeroed = true);
  uint64_t Copy(uint64_t handle);
  bool Delete(uint64_t handle);
  Object* Find(uint64_t handle);
  int32_t TypeOf(uint64_t handle, int32_t* base);
  void* Record(uint64_t handle);

  void MarkBegin();
  void Mark(uint64_t handle);
  uint64_t Sweep();
  // Creations since the last sweep, each weighted by its size as well: an
  // object counts one, and its bytes count so that allocating as many bytes
  // as were live after the last sweep (at least kCollectFloor) adds
  // kCreationsPerCollection. A loop that replaces large arrays is so
  // collected after allocating about what is live, and its memory stays
  // within a small multiple of that.
  const uint64_t* CreatedCounter() const { return &created_; }

  static constexpr uint64_t kCreationsPerCollection = 4096;  // the kernel's collection point
  static constexpr size_t kCollectFloor = size_t{16} << 20;
  void Clear();

 private:
  struct Slot {
    uint32_t generation = 1;
    bool marked = false;
    size_t bytes = 0;
    std::unique_ptr<Object> object;
  };
  struct TypeInfo {
    int32_t id = 0;
    int32_t base = 0;
    bool alive = false;
    std::u16string name;
    TvxTypeCallback callback = nullptr;
  };

  uint64_t Place(std::unique_ptr<Object> object);
  void Free(uint32_t slot);
  const TypeInfo* Type(int32_t id) const;

  std::vector<Slot> slots_;  // slot 0 is never used
  std::vector<uint32_t> free_;
  std::deque<TypeInfo> types_;  // stable addresses: TypeIdOf hands out pointers to ids
  void ResetWeights();

  uint64_t created_ = 0;
  size_t live_bytes_ = 0;
  size_t bytes_per_creation_ = kCollectFloor / kCreationsPerCollection;
};

}  // namespace qndata
