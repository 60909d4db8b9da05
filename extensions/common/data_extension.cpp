/*
 * Recovers engine objects and user functions from the bit patterns of reals, asking the engine
 * through the bound kernel and the keys kept in Data(). An object handle is split into its low and
 * high 32 bits, and its base type is compared with the ids in Data() before the record is cast, so
 * the decoders refuse every handle until a load has filled those ids. Missing kernel functions
 * give null, 0 or false.
 */
#include "extensions/common/data_extension.h"

#include <cstring>
#include <string>

#include "extensions/common/kernel_api.h"

namespace numora::ext {

DataExtension& Data() {
  static DataExtension data;
  return data;
}

void* FindEntryKey(std::string_view name) {
  const KernelApi& k = Kernel();
  if (!k.SearchKey) return nullptr;
  // A string_view need not end in a zero, so the name is copied to get a terminated string.
  const std::string terminated(name);
  return k.SearchKey(terminated.c_str(), static_cast<int32_t>(terminated.size()), TVX_KEY_ENTRY);
}

int32_t LookUpTypeId(const char16_t* type_name) {
  const KernelApi& k = Kernel();
  if (!k.ExMsgWithTavrix || !type_name) return 0;
  int32_t dummy1 = 0;
  int32_t dummy2 = 0;
  auto* id = static_cast<int32_t*>(
      k.ExMsgWithTavrix(TVX_MSG_TYPE_ID, const_cast<char16_t*>(type_name), &dummy1, &dummy2));
  return id ? *id : 0;
}

uint64_t RealBits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double BitsToReal(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool DecodeFunction(double handle, UserFunction& out) {
  const KernelApi& k = Kernel();
  if (!k.GetFor) return false;
  void* unread = nullptr;
  UserFunction f;
  const auto id = static_cast<uint32_t>(RealBits(handle));
  if (!k.GetFor(nullptr, TVX_KIND_REAL, id, &unread, &f.compiled, &f.params, &f.param_code)) return false;
  out = f;
  return true;
}

bool AssignsToParameters(const UserFunction& function) {
  const KernelApi& k = Kernel();
  return k.ParaModify && k.ParaModify(2, function.compiled) != 0;
}

namespace {

// The object's base type, 0 when the handle is no object.
int32_t BaseType(uint64_t bits) {
  const DataExtension& d = Data();
  if (!d.is_qn_data) return 0;
  int32_t base = 0;
  if (d.is_qn_data(static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32), &base) == 0) return 0;
  return base;
}

}  // namespace

bool DecodeRealArray(double handle, RealArray& out) {
  const DataExtension& d = Data();
  const uint64_t bits = RealBits(handle);
  // An unknown id must be refused before the comparison: BaseType also answers 0 for something
  // that is no object, and the two zeros would match.
  if (d.real_s_id == 0 || !d.record || BaseType(bits) != d.real_s_id) return false;
  auto* record =
      static_cast<TvxArrayRecord*>(d.record(static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)));
  if (!record || !record->header) return false;
  out.header = record->header;
  out.data = record->data;
  // The header's first number counts itself and the element count along with the sizes: a 3 by 4
  // array has 4, 12, 3, 4, which gives 2 dimensions. The pointers handed out refer to the engine's
  // own record.
  out.dims = record->header[0] - 2;
  out.count = record->header[1];
  out.sizes = record->header + 2;
  return true;
}

double* DecodeBoxedNumber(double handle) {
  const DataExtension& d = Data();
  const uint64_t bits = RealBits(handle);
  if (d.real_id == 0 || !d.record || BaseType(bits) != d.real_id) return nullptr;
  return static_cast<double*>(d.record(static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)));
}

}  // namespace numora::ext
