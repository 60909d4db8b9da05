/*
 * Keeps arrays and boxed numbers in a table of slots and hands out handles made of a slot index
 * and a generation. Create and Copy both finish in Place, which reuses a freed slot if there is
 * one; Delete, Sweep and Clear go through Free, which changes the generation so that the old
 * handle no longer passes Find. Collection is a sequence: MarkBegin, then Mark for each handle
 * still in use, then Sweep. Place and Free keep the byte total that sets its pace.
 */
#include "outside/engine/data/object_store.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace qndata {
namespace {

constexpr uint32_t kGenerationLimit = 1u << 20;
constexpr int64_t kMaxElements = int64_t{1} << 31;
constexpr size_t kMaxSlots = size_t{1} << 31;

uint32_t SlotOf(uint64_t h) { return static_cast<uint32_t>(h); }
uint32_t GenerationOf(uint64_t h) { return static_cast<uint32_t>(h >> 32); }

}  // namespace

ObjectStore::ObjectStore() {
  // Occupies slot 0, so that a handle of 0 can stand for failure and the first object gets slot 1.
  slots_.resize(1);
  const char16_t* names[] = {u"real_s", u"real", u"wchar_s"};
  for (int32_t i = 0; i < 3; ++i) types_.push_back({i + 1, i + 1, true, names[i], nullptr});
}

const ObjectStore::TypeInfo* ObjectStore::Type(int32_t id) const {
  if (id < 1 || static_cast<size_t>(id) > types_.size()) return nullptr;
  const TypeInfo& t = types_[id - 1];
  return t.alive ? &t : nullptr;
}

int32_t* ObjectStore::TypeIdOf(const std::u16string& name) {
  for (TypeInfo& t : types_)
    if (t.alive && !t.name.empty() && t.name == name) return &t.id;
  return nullptr;
}

int32_t ObjectStore::Derive(int32_t base_of, TvxTypeCallback callback) {
  const TypeInfo* parent = Type(base_of);
  if (!parent || types_.size() >= 1u << 20) return 0;
  int32_t id = static_cast<int32_t>(types_.size()) + 1;
  // The base is copied from the parent, so a type derived from a derived type still leads straight
  // to 1, 2 or 3.
  types_.push_back({id, parent->base, true, u"", callback});
  return id;
}

bool ObjectStore::RemoveType(int32_t id) {
  if (id <= kCharArray || !Type(id)) return false;  // base types stay
  // The entry stays, because an id is its position plus one and living objects still read their
  // base through it.
  types_[id - 1].alive = false;
  types_[id - 1].callback = nullptr;
  return true;
}

TvxTypeCallback ObjectStore::CallbackOf(int32_t id) const {
  const TypeInfo* t = Type(id);
  return t ? t->callback : nullptr;
}

int32_t ObjectStore::BaseOf(int32_t id) const {
  const TypeInfo* t = Type(id);
  return t ? t->base : 0;
}

uint64_t ObjectStore::Place(std::unique_ptr<Object> object) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (slots_.size() >= kMaxSlots) return 0;
    slots_.emplace_back();
    slot = static_cast<uint32_t>(slots_.size() - 1);
  }
  Slot& s = slots_[slot];
  s.bytes = sizeof(Object) + object->data.capacity() * sizeof(double);
  s.object = std::move(object);
  s.marked = false;
  // With the starting 4096 bytes per creation, an object of 40960 bytes counts 1 + 10 = 11.
  created_ += 1 + s.bytes / bytes_per_creation_;
  live_bytes_ += s.bytes;
  return (uint64_t{s.generation} << 32) | slot;
}

void ObjectStore::Free(uint32_t slot) {
  Slot& s = slots_[slot];
  s.object.reset();
  live_bytes_ -= s.bytes;
  s.bytes = 0;
  // After 2^20 - 1 the generation returns to 1, skipping 0, which Find rejects.
  s.generation = s.generation + 1 >= kGenerationLimit ? 1 : s.generation + 1;
  free_.push_back(slot);
}

uint64_t ObjectStore::Create(int32_t count, const int64_t* items, bool zeroed) {
  if (!items || count < 0) return 0;
  if (items[0] < 1 || items[0] > INT32_MAX) return 0;
  int32_t type = static_cast<int32_t>(items[0]);
  int32_t base = BaseOf(type);
  try {
    auto o = std::make_unique<Object>();
    o->type = type;
    if (base == kReal) {
      if (count == 1)
        std::memcpy(&o->number, &items[1], sizeof(double));
      else if (count != 0)
        return 0;
      return Place(std::move(o));
    }
    if (base != kRealArray || count < 1 || count > TVX_MAX_DIMS) return 0;
    int64_t total = 1;
    for (int32_t d = 1; d <= count; ++d) {
      if (items[d] < 0 || items[d] > INT32_MAX) return 0;
      total *= items[d];
      // Checked after each factor: total is below 2^31 before the next multiplication, so the
      // product stays below 2^62.
      if (total > kMaxElements - 1) return 0;
    }
    // A count of 2 with sizes 3 and 4 gives the header 4, 12, 3, 4.
    o->header[0] = count + 2;
    o->header[1] = static_cast<int32_t>(total);
    for (int32_t d = 1; d <= count; ++d) o->header[d + 1] = static_cast<int32_t>(items[d]);
    o->data.resize(static_cast<size_t>(total));
    if (zeroed) std::fill(o->data.begin(), o->data.end(), 0.0);
    // Set after resize, which decides where the data lies. The Object stays where it is on the
    // heap when slots_ grows, so both pointers hold.
    o->record = {o->header, o->data.data()};
    return Place(std::move(o));
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

uint64_t ObjectStore::Copy(uint64_t handle) {
  Object* src = Find(handle);
  if (!src) return 0;
  try {
    auto o = std::make_unique<Object>();
    o->type = src->type;
    std::memcpy(o->header, src->header, sizeof o->header);
    o->data = src->data;
    o->number = src->number;
    // Points at the copy's own header and data; the source's record would lead back to the source.
    o->record = {o->header, o->data.data()};
    return Place(std::move(o));
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

Object* ObjectStore::Find(uint64_t handle) {
  uint32_t slot = SlotOf(handle);
  uint32_t gen = GenerationOf(handle);
  if (slot == 0 || slot >= slots_.size() || gen == 0 || gen >= kGenerationLimit) return nullptr;
  Slot& s = slots_[slot];
  if (s.generation != gen || !s.object) return nullptr;
  return s.object.get();
}

bool ObjectStore::Delete(uint64_t handle) {
  if (!Find(handle)) return false;
  Free(SlotOf(handle));
  return true;
}

int32_t ObjectStore::TypeOf(uint64_t handle, int32_t* base) {
  Object* o = Find(handle);
  int32_t b = 0;
  if (o) {
    const TypeInfo& t = types_[o->type - 1];  // removed types keep their base
    b = t.base;
  }
  if (base) *base = b;
  return o ? o->type : 0;
}

void* ObjectStore::Record(uint64_t handle) {
  Object* o = Find(handle);
  if (!o) return nullptr;
  int32_t base = types_[o->type - 1].base;
  if (base == kReal) return &o->number;
  return &o->record;
}

void ObjectStore::MarkBegin() {
  for (Slot& s : slots_) s.marked = false;
}

void ObjectStore::Mark(uint64_t handle) {
  if (Find(handle)) slots_[SlotOf(handle)].marked = true;
}

uint64_t ObjectStore::Sweep() {
  uint64_t freed = 0;
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    // An object created after MarkBegin starts unmarked, so it goes too unless Mark has named it.
    if (slots_[i].object && !slots_[i].marked) {
      Free(i);
      ++freed;
    }
  }
  ResetWeights();
  return freed;
}

void ObjectStore::ResetWeights() {
  created_ = 0;
  // 64 MiB live gives 16384 bytes per creation; below 16 MiB the floor keeps it at 4096.
  bytes_per_creation_ = std::max(live_bytes_, kCollectFloor) / kCreationsPerCollection;
}

// Slots stay in the table with their changed generations rather than starting again at 1. Of the
// types, the three base ones remain.
void ObjectStore::Clear() {
  for (uint32_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].object) Free(i);
  while (types_.size() > 3) types_.pop_back();
  ResetWeights();
}

}  // namespace qndata
