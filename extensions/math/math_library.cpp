/*
 * The math library is described here as data for the shared entry pattern in ext: the kernel
 * functions it uses, its type names, its function and constant tables and the order in which they
 * load and unload. Setup and RemoveTypes are handed over as the hooks for start and end, and
 * Library ties the description to one library object, which FullName also uses.
 */
#include "extensions/math/math_library.h"

#include "extensions/common/lcg.h"
#include "extensions/math/math_objects.h"
#include "extensions/math/math_tables.h"
#include "extensions/math/type_callback.h"

namespace numora::math {
namespace {

using ext::KernelExport;
using ext::Table;

const KernelExport kExports[] = {
    KernelExport::TestRunErr,      KernelExport::SetRunErr,
    KernelExport::RealCal,         KernelExport::GetFor,
    KernelExport::GetForStr,       KernelExport::SetFunction,
    KernelExport::SetConst,        KernelExport::DeleteConstOrFunction,
    KernelExport::ParaModify,      KernelExport::SearchKey,
    KernelExport::ExMsgWithTavrix,
};
const char16_t* const kTypeNames[] = {u"real_s", u"real"};
const Table kLoadOrder[] = {Table::Functions, Table::RealConstants};
const Table kUnloadOrder[] = {Table::Functions, Table::RealConstants};

bool Setup() {
  // The generators are reset before the types are registered, and the registration's result alone
  // decides whether setup succeeded.
  ext::ResetLcgStates();
  return RegisterTypes(&MathTypeCallback);
}

ext::LibraryDescription Description() {
  ext::LibraryDescription d;
  d.prefix = u"math::";
  // The terminator counts, so a name after the prefix has room for 23 characters.
  d.name_part_size = 24;
  d.exports = kExports;
  d.data_caption = u"math";
  d.type_names = kTypeNames;
  d.failure_boxes_owned_by_focus = true;
  d.function_failure_caption = u"math 注册实数函数失败！";
  d.constant_failure_caption = u"math 注册实数常量失败！";
  d.load_order = kLoadOrder;
  d.unload_order = kUnloadOrder;
  d.functions = kMathFunctions;
  d.real_constants = kMathRealConstants;
  d.setup = &Setup;
  d.teardown = &RemoveTypes;
  return d;
}

}  // namespace

ext::ExtensionLibrary& Library() { return ext::LibraryDescribedBy<&Description>(); }

const char16_t* FullName(const char16_t* name) { return Library().FullName(name); }

}  // namespace numora::math
