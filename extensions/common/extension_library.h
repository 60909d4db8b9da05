// The entry every extension library exports, QnDll32W, and what it does:
// on load, bind the kernel, check for the data extension, look up the type
// ids, run the library's own setup and register its tables under the module
// prefix; on unload, remove what was registered. A library describes itself
// once and forwards its entry:
//
//   ExtensionLibrary& Library() { return LibraryDescribedBy<&Description>(); }
//   extern "C" __attribute__((visibility("default")))
//   int32_t QnDll32W(void* engine, int32_t flag, const char16_t* parameter) {
//     return Library().Entry(engine, flag, parameter);
//   }
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "extensions/common/kernel_api.h"
#include "outside/engine/abi.h"

namespace numora::ext {

// Registration tables; each ends with an entry whose name is empty.
struct FunctionEntry {
  const char16_t* name;
  int32_t arg_code;  // number of arguments less one; -1 none; -2 any (checked by the function)
  TvxFunction entry;
};
struct RealConstantEntry {
  const char16_t* name;
  double value;
};
struct IntConstantEntry {
  const char16_t* name;
  int64_t value;
};

enum class Table { IntConstants, Functions, RealConstants };

struct LibraryDescription {
  std::u16string_view prefix;             // "qnopt::"
  int name_part_size = 0;                 // room for the name after the prefix, terminator included
  std::span<const KernelExport> exports;  // all required
  bool needs_use_tavrix = false;          // the key UseTavrix must exist (else load fails silently)
  const char16_t* data_caption = u"";     // caption of the data-extension message
  std::span<const char16_t* const> type_names;
  bool failure_boxes_owned_by_focus = false;
  const char16_t* function_failure_caption = u"";
  const char16_t* constant_failure_caption = u"";  // real and integer constants
  std::span<const Table> load_order;
  std::span<const Table> unload_order;
  const FunctionEntry* functions = nullptr;
  const RealConstantEntry* real_constants = nullptr;
  const IntConstantEntry* int_constants = nullptr;
  bool (*setup)() = nullptr;     // before registration; false fails the load
  void (*teardown)() = nullptr;  // after the entries are removed at unload
};

inline constexpr int kFullNameSize = 30;

// The text of the box shown when the data extension is missing.
inline constexpr const char16_t* kNeedsDataExtension =
    u"该库需要QnData32W.dll的支持！请先加载QnData32W.dll。";

class ExtensionLibrary {
 public:
  explicit ExtensionLibrary(const LibraryDescription& description);
  ExtensionLibrary(const ExtensionLibrary&) = delete;
  ExtensionLibrary& operator=(const ExtensionLibrary&) = delete;

  // QnDll32W: the low byte of flag non-zero loads (1 = ready, 0 = refused),
  // zero unloads (always 1). The parameter text is not used.
  int32_t Entry(void* engine, int32_t flag, const char16_t* parameter);

  void* Engine() const { return engine_; }
  // The type id looked up at load for a name of the description (0 unknown).
  int32_t TypeId(std::u16string_view type_name) const;
  // The value of UseTavrix looked up at load (null unless required).
  TvxUseTavrix UseTavrix() const { return use_tavrix_; }
  // 1 per entry the engine accepted at the last load.
  const std::vector<uint8_t>& Accepted(Table table) const;
  // The full name of a table name: prefix + the name cut to the name part.
  const char16_t* FullName(const char16_t* name);

 private:
  bool Load(void* engine);
  void Unload();
  void Register(Table table);
  void Remove(Table table);
  int32_t EntryCount(Table table) const;
  const char16_t* EntryName(Table table, int index) const;

  const LibraryDescription& d_;
  void* engine_ = nullptr;
  TvxUseTavrix use_tavrix_ = nullptr;
  std::vector<int32_t> type_ids_;
  std::vector<uint8_t>& Flags(Table table);
  std::vector<uint8_t> function_flags_;
  std::vector<uint8_t> real_constant_flags_;
  std::vector<uint8_t> int_constant_flags_;
  char16_t full_name_[kFullNameSize] = {};
};

// The library of the description `Describe` returns, both made on first use.
template <LibraryDescription (*Describe)()>
ExtensionLibrary& LibraryDescribedBy() {
  static const LibraryDescription description = Describe();
  static ExtensionLibrary library(description);
  return library;
}

}  // namespace numora::ext
