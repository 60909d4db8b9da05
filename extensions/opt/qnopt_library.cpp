#include "extensions/opt/qnopt_library.h"

#include <array>
#include <cstdint>

#include "extensions/opt/gopt.h"
#include "extensions/opt/isolve.h"
#include "extensions/opt/linefun.h"
#include "extensions/opt/oneopt.h"
#include "extensions/opt/opt.h"
#include "extensions/opt/option_keywords.h"
#include "extensions/opt/roptini.h"
#include "extensions/opt/simopt.h"
#include "extensions/opt/solve.h"

namespace numora::qnopt {

namespace {

using ext::KernelExport;
using ext::Table;

// The kernel exports the library binds, all required (some are never called).
constexpr KernelExport kExports[] = {
    KernelExport::GetRunErr,
    KernelExport::TestRunErr,
    KernelExport::SetRunErr,
    KernelExport::IntCom,
    KernelExport::RealCom,
    KernelExport::ComplexCom,
    KernelExport::IntCal,
    KernelExport::RealCal,
    KernelExport::ComplexCal,
    KernelExport::DeleteFor,
    KernelExport::SetFunction,
    KernelExport::SetConst,
    KernelExport::DeleteConstOrFunction,
    KernelExport::GetForStr,
    KernelExport::GetFor,
    KernelExport::ParaModify,
    KernelExport::InsertKey,
    KernelExport::SearchKey,
    KernelExport::DeleteKey,
    KernelExport::ExMsgWithTavrix,
};

const char16_t* const kTypeNames[] = {u"real_s"};

constexpr Table kLoadOrder[] = {Table::IntConstants, Table::Functions, Table::RealConstants};
constexpr Table kUnloadOrder[] = {Table::Functions, Table::RealConstants, Table::IntConstants};

// Every function checks its own arguments (argument code -2). The module's
// other functions take their places in this order: Opt, GOpt, RGOpt, linefun,
// OneOpt, ROneOpt before SimOpt; ROptIni, isolve, solve after it.
const ext::FunctionEntry kFunctions[] = {
    {u"Opt", -2, &Opt},
    {u"GOpt", -2, &GOpt},
    {u"RGOpt", -2, &RGOpt},
    {u"linefun", -2, &linefun},
    {u"OneOpt", -2, &OneOpt},
    {u"ROneOpt", -2, &ROneOpt},
    {u"SimOpt", -2, &SimOpt},
    {u"ROptIni", -2, &ROptIni},
    {u"isolve", -2, &isolve},
    {u"solve", -2, &solve},
    {u"", 0, nullptr},
};

// The option keywords as real constants whose values are their codes.
constexpr std::array<ext::RealConstantEntry, kOptionCodeCount + 1> MakeKeywordTable() {
  std::array<ext::RealConstantEntry, kOptionCodeCount + 1> table{};
  for (int32_t code = 0; code < kOptionCodeCount; ++code)
    table[code] = {kOptionKeywords[code], static_cast<double>(code)};
  table[kOptionCodeCount] = {u"", 0};
  return table;
}
constexpr auto kKeywords = MakeKeywordTable();

// One integer constant named by a single blank, value 1.
const ext::IntConstantEntry kIntConstants[] = {{u" ", 1}, {u"", 0}};

ext::LibraryDescription Description() {
  ext::LibraryDescription d;
  d.prefix = u"qnopt::";
  d.name_part_size = 23;
  d.exports = kExports;
  d.data_caption = u"QnSystem";
  d.type_names = kTypeNames;
  d.failure_boxes_owned_by_focus = false;
  d.function_failure_caption = u"QnSystem 注册函数失败！";
  d.constant_failure_caption = u"QnSystem 注册常量失败！";
  d.load_order = kLoadOrder;
  d.unload_order = kUnloadOrder;
  d.functions = kFunctions;
  d.real_constants = kKeywords.data();
  d.int_constants = kIntConstants;
  return d;
}

}  // namespace

ext::ExtensionLibrary& Library() { return ext::LibraryDescribedBy<&Description>(); }

}  // namespace numora::qnopt

extern "C" __attribute__((visibility("default"))) int32_t QnDll32W(void* engine, int32_t flag,
                                                                   const char16_t* parameter) {
  return numora::qnopt::Library().Entry(engine, flag, parameter);
}
