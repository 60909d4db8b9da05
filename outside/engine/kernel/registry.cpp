/*
 * Holds what a host registers by name: opaque keys, callable functions, and integer and real
 * constants. Keys are found by name and type together. Functions live in a vector with an index by
 * name beside it, and the two must change together. Deleting a function empties its slot but keeps
 * the place, so the other indices stay valid. Constants sit in two separate maps and are really
 * erased.
 */
#include "outside/engine/kernel/registry.h"

#include <cstring>

namespace tavrix {
namespace {

std::string KeyName(const char* name, int32_t length) {
  // The name ends at the first zero or at `length`, whichever comes first. A null name or a length
  // of 0 or less gives the empty name, so such keys of one type share a single entry.
  if (!name || length <= 0) return {};
  size_t n = strnlen(name, static_cast<size_t>(length));
  return std::string(name, n);
}

bool IsIdentStart(char16_t c) { return c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsIdentChar(char16_t c) { return IsIdentStart(c) || (c >= u'0' && c <= u'9'); }

}  // namespace

bool IsRegistrableName(const char16_t* name) {
  if (!name) return false;
  size_t i = 0;
  for (;;) {
    // Each part between `::` must start like an identifier, so `a::b` passes while `a::`, `a:b`
    // and the empty name fail.
    if (!IsIdentStart(name[i])) return false;
    while (IsIdentChar(name[i])) ++i;
    if (name[i] == 0) return true;
    if (name[i] != u':' || name[i + 1] != u':') return false;
    i += 2;
  }
}

bool IsConstantName(const char16_t* name) {
  // Constants may carry names scripts cannot spell (a library registers one
  // named by a blank); such a constant is simply unreachable from scripts.
  if (!name || name[0] == 0) return false;
  for (size_t i = 0; name[i] != 0; ++i)
    if (name[i] < u' ') return false;
  return true;
}

// Function indices start again from 0 after this, so an index obtained earlier no longer names the
// same function.
void Registry::Clear() {
  keys_.clear();
  functions_.clear();
  function_index_.clear();
  int_consts_.clear();
  real_consts_.clear();
}

// Replaces the value without freeing the old one, which is handed back. Null means a new key or a
// stored null.
void* Registry::InsertKey(const char* name, int32_t length, int32_t type, void* value) {
  auto key = std::make_pair(KeyName(name, length), type);
  void* old = nullptr;
  auto it = keys_.find(key);
  if (it != keys_.end()) old = it->second;
  keys_[key] = value;
  return old;
}

void* Registry::SearchKey(const char* name, int32_t length, int32_t type) const {
  auto it = keys_.find(std::make_pair(KeyName(name, length), type));
  return it == keys_.end() ? nullptr : it->second;
}

bool Registry::DeleteKey(const char* name, int32_t length, int32_t type) {
  return keys_.erase(std::make_pair(KeyName(name, length), type)) > 0;
}

int32_t Registry::SetFunction(const char16_t* name, TvxFunction entry, int32_t arg_code) {
  if (!entry || !IsRegistrableName(name) || arg_code < -2) return 1;
  std::u16string key(name);
  auto it = function_index_.find(key);
  if (it != function_index_.end()) {
    RegisteredFunction& f = functions_[it->second];
    // A deleted name takes its old slot again with the new entry and argument code, so its index
    // does not change.
    if (f.entry) return 2;  // a live function of that name exists
    f.entry = entry;
    f.arg_code = arg_code;
    return 0;
  }
  function_index_[key] = static_cast<int32_t>(functions_.size());
  functions_.push_back({key, entry, arg_code});
  return 0;
}

int32_t Registry::SetIntConst(const char16_t* name, int64_t value) {
  if (!IsConstantName(name)) return 1;
  // emplace leaves an existing value alone, so a constant must be deleted before it can be set
  // again. The real constants are not consulted, and one name may be in both maps.
  if (!int_consts_.emplace(name, value).second) return 2;
  return 0;
}

int32_t Registry::SetRealConst(const char16_t* name, double value) {
  if (!IsConstantName(name)) return 1;
  if (!real_consts_.emplace(name, value).second) return 2;
  return 0;
}

bool Registry::Delete(int32_t kind, const char16_t* name) {
  if (!name) return false;
  std::u16string key(name);
  switch (kind) {
    case TVX_KIND_FUNCTION: {
      auto it = function_index_.find(key);
      if (it == function_index_.end() || !functions_[it->second].entry) return false;
      // Erasing the element would shift every later function and break the stored indices.
      functions_[it->second].entry = nullptr;
      return true;
    }
    case TVX_KIND_INT_CONST:
      return int_consts_.erase(key) > 0;
    case TVX_KIND_REAL_CONST:
      return real_consts_.erase(key) > 0;
    default:
      return false;
  }
}

int32_t Registry::FindFunction(const std::u16string& name) const {
  auto it = function_index_.find(name);
  // A deleted function looks the same as an unknown one.
  if (it == function_index_.end() || !functions_[it->second].entry) return -1;
  return it->second;
}

bool Registry::FindIntConst(const std::u16string& name, int64_t& value) const {
  auto it = int_consts_.find(name);
  // `value` is left untouched when the name is not found.
  if (it == int_consts_.end()) return false;
  value = it->second;
  return true;
}

bool Registry::FindRealConst(const std::u16string& name, double& value) const {
  auto it = real_consts_.find(name);
  if (it == real_consts_.end()) return false;
  value = it->second;
  return true;
}

}  // namespace tavrix
