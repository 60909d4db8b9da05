/*
 * Carries an extension library through load and unload. Load binds the kernel first, because key
 * look-ups, type ids and registration all go through it, then fills the shared Data() and
 * registers the tables, keeping one flag per entry for what the engine accepted. Unload removes
 * the flagged entries, runs the teardown and clears the kernel table. Full names are built in a
 * single buffer, so each FullName call overwrites the text returned by the one before.
 */
#include "extensions/common/extension_library.h"

#include <algorithm>

#include "extensions/common/data_extension.h"
#include "extensions/common/message_box_hook.h"

namespace numora::ext {

ExtensionLibrary::ExtensionLibrary(const LibraryDescription& description) : d_(description) {
  // The prefix is written once, here, with at least one place left for the terminator; FullName
  // only rewrites what follows it.
  const auto prefix_length = std::min<std::size_t>(d_.prefix.size(), kFullNameSize - 1);
  d_.prefix.substr(0, prefix_length).copy(full_name_, prefix_length);
  // The flag vectors get their length from the tables here, and Register and Remove use that
  // length as the number of entries.
  for (Table t : {Table::IntConstants, Table::Functions, Table::RealConstants})
    Flags(t).assign(EntryCount(t), 0);
  type_ids_.assign(d_.type_names.size(), 0);
}

int32_t ExtensionLibrary::Entry(void* engine, int32_t flag, const char16_t*) {
  if ((flag & 0xff) == 0) {
    Unload();
    return 1;
  }
  return Load(engine) ? 1 : 0;
}

std::vector<uint8_t>& ExtensionLibrary::Flags(Table table) {
  switch (table) {
    case Table::Functions:
      return function_flags_;
    case Table::RealConstants:
      return real_constant_flags_;
    case Table::IntConstants:
      break;
  }
  return int_constant_flags_;
}

const std::vector<uint8_t>& ExtensionLibrary::Accepted(Table table) const {
  // The cast only lets this share the choice made in Flags; nothing is modified.
  return const_cast<ExtensionLibrary*>(this)->Flags(table);
}

int32_t ExtensionLibrary::TypeId(std::u16string_view type_name) const {
  for (std::size_t i = 0; i < d_.type_names.size(); ++i)
    if (type_name == d_.type_names[i]) return type_ids_[i];
  return 0;
}

const char16_t* ExtensionLibrary::FullName(const char16_t* name) {
  const std::size_t prefix_length = std::min<std::size_t>(d_.prefix.size(), kFullNameSize - 1);
  // The room includes the terminator: a 7-character prefix with a name part of 12 gives min(12,
  // 23) = 12, so at most 11 characters of the name are kept. A null name yields the prefix alone.
  const std::size_t room =
      std::min<std::size_t>(std::max(d_.name_part_size, 1), kFullNameSize - prefix_length);
  std::size_t i = 0;
  for (; name && name[i] && i + 1 < room; ++i) full_name_[prefix_length + i] = name[i];
  full_name_[prefix_length + i] = 0;
  return full_name_;
}

bool ExtensionLibrary::Load(void* engine) {
  engine_ = engine;
  KernelApi& k = Kernel();
  if (!BindKernel(engine, d_.exports, k)) return false;

  if (d_.needs_use_tavrix) {
    use_tavrix_ = reinterpret_cast<TvxUseTavrix>(FindEntryKey("UseTavrix"));
    if (!use_tavrix_) return false;
  }

  DataExtension& data = Data();
  // Starts from empty values, so no key or id of an earlier load survives a load that fails below.
  data = DataExtension{};
  data.is_qn_data = reinterpret_cast<TvxIsQnData>(FindEntryKey("IsQnData"));
  if (!data.is_qn_data) {
    ShowMessageBox(kNeedsDataExtension, d_.data_caption, kMessageBoxIconQuestion | kMessageBoxOwnedByFocus);
    return false;
  }
  data.record = reinterpret_cast<TvxQnDataRecord>(FindEntryKey("QnDataRecord"));

  for (std::size_t i = 0; i < d_.type_names.size(); ++i) type_ids_[i] = LookUpTypeId(d_.type_names[i]);
  // If the description does not list one of these names, its id stays 0 and the matching decoder
  // refuses every handle.
  data.real_s_id = TypeId(u"real_s");
  data.real_id = TypeId(u"real");

  // Setup can already use the kernel, the keys and the type ids; when it fails, this load has
  // registered nothing yet.
  if (d_.setup && !d_.setup()) return false;

  for (Table t : d_.load_order) Register(t);
  return true;
}

void ExtensionLibrary::Unload() {
  // Removal has to come while the kernel is still bound, since Remove deletes through the table
  // that is cleared at the end.
  for (Table t : d_.unload_order) Remove(t);
  if (d_.teardown) d_.teardown();
  // The kernel may be freed next: nothing of this library may call into it.
  Kernel() = KernelApi{};
}

int32_t ExtensionLibrary::EntryCount(Table table) const {
  int32_t n = 0;
  // An absent table gives a null name at once and so counts 0 entries.
  while (const char16_t* name = EntryName(table, n)) {
    if (!name[0]) break;
    ++n;
  }
  return n;
}

const char16_t* ExtensionLibrary::EntryName(Table table, int index) const {
  switch (table) {
    case Table::Functions:
      return d_.functions ? d_.functions[index].name : nullptr;
    case Table::RealConstants:
      return d_.real_constants ? d_.real_constants[index].name : nullptr;
    case Table::IntConstants:
      return d_.int_constants ? d_.int_constants[index].name : nullptr;
  }
  return nullptr;
}

void ExtensionLibrary::Register(Table table) {
  const KernelApi& k = Kernel();
  std::vector<uint8_t>& flags = Flags(table);
  const int32_t owner = d_.failure_boxes_owned_by_focus ? kMessageBoxOwnedByFocus : 0;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    const char16_t* full = FullName(EntryName(table, static_cast<int>(i)));
    int32_t result = 1;
    const char16_t* caption = d_.constant_failure_caption;
    switch (table) {
      case Table::Functions: {
        const FunctionEntry& e = d_.functions[i];
        result = k.SetFunction(TVX_KIND_FUNCTION, full, reinterpret_cast<void*>(e.entry), e.arg_code);
        caption = d_.function_failure_caption;
        break;
      }
      case Table::RealConstants:
        result = k.SetConst(TVX_KIND_REAL_CONST, full, &d_.real_constants[i].value);
        break;
      case Table::IntConstants:
        result = k.SetConst(TVX_KIND_INT_CONST, full, &d_.int_constants[i].value);
        break;
    }
    // The engine answers 0 for success. A refused entry brings up a box, but the remaining entries
    // are still registered and the load still succeeds.
    flags[i] = result == 0 ? 1 : 0;
    if (result != 0) ShowMessageBox(full, caption, kMessageBoxIconInformation | owner);
  }
}

void ExtensionLibrary::Remove(Table table) {
  const KernelApi& k = Kernel();
  if (!k.DeleteConstOrFunction) return;
  const std::vector<uint8_t>& flags = Flags(table);
  const int32_t kind = table == Table::Functions       ? TVX_KIND_FUNCTION
                       : table == Table::RealConstants ? TVX_KIND_REAL_CONST
                                                       : TVX_KIND_INT_CONST;
  // FullName cuts the name exactly as it did at registration, so the engine is asked for the same
  // text.
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) k.DeleteConstOrFunction(kind, FullName(EntryName(table, static_cast<int>(i))));
}

}  // namespace numora::ext
