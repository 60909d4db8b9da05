/*
 * Registers the module's three object types with the data extension, makes new objects of them and
 * decodes the handles that come in as operands. RegisterTypes fills the file-wide ids and entries
 * that creation and classification read, so it has to run before them; RemoveTypes resets both. A
 * handle is a 64-bit pattern carried in a real, and zero in its low 32 bits after a creation call
 * means that no object was made.
 */
#include "extensions/math/math_objects.h"

#include <optional>

#include "extensions/common/kernel_api.h"
#include "extensions/math/index_checks.h"
#include "extensions/math/math_library.h"
#include "extensions/math/object_limits.h"

namespace numora::math {
namespace {

MathTypeIds g_ids;
ObjectFactory g_factory;

// Each id is kept as an int (above), as a 64-bit integer and as a real: the
// last two are what the type constants point at.
int64_t g_id_integers[3] = {};
double g_id_reals[3] = {};

// Index i must name the type whose id KeepIds stores at index i, since RegisterTypes pairs names
// and values by index.
const char16_t* const kTypeNames[3] = {u"array", u"matrix", u"rn"};

// Sets the three forms of the ids together so that they agree; KeepIds({}) puts them back to 0.
void KeepIds(const MathTypeIds& ids) {
  g_ids = ids;
  const int32_t all[3] = {ids.array, ids.matrix, ids.rn};
  for (int i = 0; i < 3; ++i) {
    g_id_integers[i] = all[i];
    g_id_reals[i] = all[i];
  }
}

// Id 0 stands for a type that was not registered and is skipped, so removal also works after a
// partial registration.
void RemoveType(int32_t id) {
  if (id != 0 && g_factory.reg_type) g_factory.reg_type(0, &id, nullptr, nullptr, nullptr);
}

void DeleteTypeConstants() {
  const ext::KernelApi& k = ext::Kernel();
  if (!k.DeleteConstOrFunction) return;
  for (int kind : {TVX_KIND_INT_CONST, TVX_KIND_REAL_CONST})
    for (const char16_t* name : kTypeNames) k.DeleteConstOrFunction(kind, FullName(name));
}

void RemoveAllTypes() {
  RemoveType(g_ids.array);
  RemoveType(g_ids.matrix);
  RemoveType(g_ids.rn);
  KeepIds({});
}

}  // namespace

const MathTypeIds& TypeIds() { return g_ids; }
const ObjectFactory& Factory() { return g_factory; }

bool RegisterTypes(TvxTypeCallback callback) {
  g_factory.reg_type = reinterpret_cast<TvxRegQnDataType>(ext::FindEntryKey("RegQnDataType"));
  g_factory.new_data = reinterpret_cast<TvxNewQnData>(ext::FindEntryKey("NewQnData"));
  g_factory.new_unfilled = reinterpret_cast<TvxNewQnData>(ext::FindEntryKey("NewQnDataRaw"));
  g_factory.new_copy = reinterpret_cast<TvxNewCopyQnData>(ext::FindEntryKey("NewCopyQnData"));
  g_factory.del_data = reinterpret_cast<TvxDelQnData>(ext::FindEntryKey("DelQnData"));
  KeepIds({});
  if (!g_factory.reg_type) return false;  // nothing can be registered without it

  int32_t real_s = ext::Data().real_s_id;
  int32_t real = ext::Data().real_id;
  MathTypeIds ids;
  ids.array = g_factory.reg_type(2, &real_s, nullptr, nullptr, callback);
  // The matrix type has the same base as the array type, so only its own id tells the two apart in
  // ClassifyOperand.
  ids.matrix = g_factory.reg_type(2, &real_s, nullptr, nullptr, callback);
  ids.rn = g_factory.reg_type(2, &real, nullptr, nullptr, callback);
  // Kept before the check so that RemoveAllTypes can reach the ids that were given: with 7, 0 and
  // 9 it removes 7 and 9.
  KeepIds(ids);
  if (ids.array == 0 || ids.matrix == 0 || ids.rn == 0) {
    RemoveAllTypes();
    return false;
  }

  const ext::KernelApi& k = ext::Kernel();
  bool refused = false;
  for (int i = 0; i < 3 && !refused; ++i)
    refused = k.SetConst(TVX_KIND_INT_CONST, FullName(kTypeNames[i]), &g_id_integers[i]) != 0;
  for (int i = 0; i < 3 && !refused; ++i)
    refused = k.SetConst(TVX_KIND_REAL_CONST, FullName(kTypeNames[i]), &g_id_reals[i]) != 0;
  if (refused) {
    DeleteTypeConstants();
    RemoveAllTypes();
    return false;
  }
  return true;
}

void RemoveTypes() {
  // Goes first, because the constants point at the values that RemoveAllTypes sets to 0.
  DeleteTypeConstants();
  // The data extension may have gone first; its entry is looked up again.
  g_factory.reg_type = reinterpret_cast<TvxRegQnDataType>(ext::FindEntryKey("RegQnDataType"));
  RemoveAllTypes();
  g_factory = {};
}

Operand ClassifyOperand(double handle) {
  Operand op;
  const ext::DataExtension& d = ext::Data();
  if (!d.is_qn_data) return op;
  // The data extension takes the handle in two halves: the bits 0x0000000500000012 go in as 0x12
  // and 5.
  const uint64_t bits = ext::RealBits(handle);
  int32_t base = 0;
  const int32_t own = d.is_qn_data(static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32), &base);
  if (own == 0) return op;
  // The kind is set only after decoding succeeds; a handle with a fitting base that cannot be
  // decoded stays Other.
  if (base == d.real_s_id && ext::DecodeRealArray(handle, op.array)) {
    op.kind = OperandKind::Array;
    op.matrix = own == g_ids.matrix && g_ids.matrix != 0;
  } else if (base == d.real_id && (op.number = ext::DecodeBoxedNumber(handle))) {
    op.kind = OperandKind::Number;
  }
  return op;
}

bool NewArray(int32_t type, std::span<const int32_t> sizes, void* caller, double& handle, ext::RealArray& out,
              Contents contents) {
  if (!g_factory.new_data || sizes.empty() || sizes.size() > TVX_MAX_DIMS) return false;
  const std::optional<int64_t> count = ElementCount(sizes, kMaxObjectElements);
  if (!count || !ObjectFitsNow(*count)) return false;
  // The type comes before the sizes, so a 3 by 4 array passes {type, 3, 4} with a dimension count
  // of 2.
  int64_t items[TVX_MAX_DIMS + 1];
  items[0] = type;
  for (size_t i = 0; i < sizes.size(); ++i) items[i + 1] = sizes[i];
  // Zeroing an array that is about to be overwritten would cost a pass over
  // its memory.
  const TvxNewQnData make =
      contents == Contents::Unfilled && g_factory.new_unfilled ? g_factory.new_unfilled : g_factory.new_data;
  const int64_t bits = make(static_cast<int32_t>(sizes.size()), items, caller);
  if (static_cast<uint32_t>(bits) == 0) return false;
  handle = ext::BitsToReal(static_cast<uint64_t>(bits));
  return ext::DecodeRealArray(handle, out);
}

bool NewNumber(void* caller, double& handle, double*& value) {
  if (!g_factory.new_data) return false;
  // A boxed number has no sizes: the count passed is 0 and the type is the item that matters.
  const int64_t items[2] = {g_ids.rn, 0};
  const int64_t bits = g_factory.new_data(0, items, caller);
  if (static_cast<uint32_t>(bits) == 0) return false;
  handle = ext::BitsToReal(static_cast<uint64_t>(bits));
  value = ext::DecodeBoxedNumber(handle);
  return value != nullptr;
}

}  // namespace numora::math
