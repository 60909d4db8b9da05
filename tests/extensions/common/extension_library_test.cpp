// The entry pattern against the real engine: the test process plays an
// extension library described by the tables below.
#include "extensions/common/extension_library.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "extensions/common/data_extension.h"
#include "extensions/common/message_box_hook.h"
#include "extensions/common/output.h"
#include "extensions/common/run_error.h"
#include "outside/engine/abi.h"
#include "tests/support/engine_session.h"

namespace numora::ext {
namespace {

struct Box {
  std::u16string text;
  std::u16string caption;
  int32_t style;
};
std::vector<Box> g_boxes;
std::u16string g_output;
std::vector<double> g_values;

int32_t RecordBox(const char16_t* text, const char16_t* caption, int32_t style) {
  g_boxes.push_back({text, caption, style});
  return 1;
}
void RecordOutput(const char16_t* text) { g_output += text; }
void RecordValue(double v) { g_values.push_back(v); }

// --- the library's script functions ----------------------------------------
double Twice(int32_t, double* xx, void*) { return RunErrorPending() ? 0 : 2 * xx[0]; }

// Reports code xx[0], then tries to report code xx[0] + 1 over it.
double FailTwice(int32_t, double* xx, void* caller) {
  if (RunErrorPending()) return 0;
  RunError(2, u"tst::fail", static_cast<int32_t>(xx[0]), caller);
  return RunError(2, u"tst::fail", static_cast<int32_t>(xx[0]) + 1, caller);
}

double Show(int32_t m, double* xx, void*) {
  for (int i = 0; i <= m; ++i) {
    PrintReal(16, xx[i]);
    PrintBlanks(2);
  }
  PrintLineBreak();
  return 0;
}

// Calls the user function whose handle is xx[0] with the argument xx[1].
double Apply(int32_t, double* xx, void* caller) {
  if (RunErrorPending()) return 0;
  UserFunction f;
  if (!DecodeFunction(xx[0], f) || f.param_code != 0) return RunError(2, u"tst::apply", 1, caller);
  if (AssignsToParameters(f)) return RunError(2, u"tst::apply", 2, caller);
  f.params[0] = xx[1];
  return Evaluate(f, f.params);
}

// Sum of an array of reals (a number that is no array is an error).
double Sum(int32_t, double* xx, void* caller) {
  RealArray a;
  if (!DecodeRealArray(xx[0], a)) return RunError(2, u"tst::sum", 1, caller);
  double s = 0;
  for (int64_t i = 0; i < a.count; ++i) s += a.data[i];
  return s;
}

const FunctionEntry kFunctions[] = {
    {u"twice", 0, &Twice},
    {u"fail", 0, &FailTwice},
    {u"show", -2, &Show},
    {u"apply", 1, &Apply},
    {u"sum", 0, &Sum},
    {u"twice", 0, &Twice},                           // a second registration is refused
    {u"averyveryverylongname_cut_here", 0, &Twice},  // cut to the name part
    {u"", 0, nullptr},
};
const RealConstantEntry kRealConstants[] = {{u"half", 0.5}, {u"", 0}};
const IntConstantEntry kIntConstants[] = {{u"seven", 7}, {u"half", 3}, {u"", 0}};

const KernelExport kExports[] = {KernelExport::TestRunErr, KernelExport::SetRunErr,
                                 KernelExport::RealCal,    KernelExport::GetFor,
                                 KernelExport::ParaModify, KernelExport::SetFunction,
                                 KernelExport::SetConst,   KernelExport::DeleteConstOrFunction,
                                 KernelExport::SearchKey,  KernelExport::ExMsgWithTavrix};
const char16_t* const kTypeNames[] = {u"real_s"};
const Table kLoadOrder[] = {Table::IntConstants, Table::Functions, Table::RealConstants};
const Table kUnloadOrder[] = {Table::Functions, Table::RealConstants, Table::IntConstants};

int g_setups = 0;
int g_teardowns = 0;
bool g_setup_answer = true;

LibraryDescription Description() {
  LibraryDescription d;
  d.prefix = u"tst::";
  d.name_part_size = 12;
  d.exports = kExports;
  d.data_caption = u"TST";
  d.type_names = kTypeNames;
  d.failure_boxes_owned_by_focus = true;
  d.function_failure_caption = u"TST 注册函数失败！";
  d.constant_failure_caption = u"TST 注册常量失败！";
  d.load_order = kLoadOrder;
  d.unload_order = kUnloadOrder;
  d.functions = kFunctions;
  d.real_constants = kRealConstants;
  d.int_constants = kIntConstants;
  d.setup = [] { return ++g_setups, g_setup_answer; };
  d.teardown = [] { ++g_teardowns; };
  return d;
}

// The kernel and the data extension, the latter started by LoadData().
class ExtensionLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineSetup setup;
    setup.module_library = false;
    setup.start_data = false;
    setup.output = &RecordOutput;
    setup.message_box = reinterpret_cast<void*>(&RecordBox);
    session_ = std::make_unique<EngineSession>(setup);
    ASSERT_EQ(session_->Failure(), "");
    kernel_ = session_->Kernel();
    insert_key_ = session_->insert_key;
    g_boxes.clear();
    g_output.clear();
    g_setups = g_teardowns = 0;
    g_setup_answer = true;
  }
  void TearDown() override { session_.reset(); }

  template <typename F>
  F Fn(const char* name) {
    return session_->Export<F>(name);
  }
  void LoadData() { ASSERT_EQ(session_->StartData(), 1); }

  // Compiles and runs a script; the compile code (0 = it ran).
  int32_t Run(const std::u16string& source) {
    void* module = nullptr;
    int32_t b = -1, e = -1;
    const int32_t code = Fn<TvxCompileModule>("TavrixCompileModule")(source.c_str(), &module, &b, &e);
    if (code != 0) return code;
    g_values.clear();
    Fn<TvxExecuteModule>("TavrixExecuteModule")(module, nullptr, &RecordValue, nullptr);
    return 0;
  }

  int32_t PendingCode() {
    int32_t code = 0;
    const char16_t* name = nullptr;
    return Fn<TvxGetRunErr>("GetRunErr")(&name, &code) ? code : 0;
  }

  std::unique_ptr<EngineSession> session_;
  void* kernel_ = nullptr;
  InsertKeyFn insert_key_ = nullptr;
};

TEST_F(ExtensionLibraryTest, LoadRegistersTablesAndReportsRefusedEntries) {
  LoadData();
  const LibraryDescription d = Description();
  ExtensionLibrary lib(d);
  ASSERT_EQ(lib.Entry(kernel_, 0x101, nullptr), 1);  // only the low byte counts
  EXPECT_EQ(g_setups, 1);
  EXPECT_NE(lib.TypeId(u"real_s"), 0);

  // The second "twice" is refused: one box with the full name, the function caption.
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, u"tst::twice");
  EXPECT_EQ(g_boxes[0].caption, u"TST 注册函数失败！");
  EXPECT_EQ(g_boxes[0].style, kMessageBoxIconInformation | kMessageBoxOwnedByFocus);
  EXPECT_EQ(lib.Accepted(Table::Functions), (std::vector<uint8_t>{1, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(lib.Accepted(Table::IntConstants), (std::vector<uint8_t>{1, 1}));

  // Integer and real constants are separate names; the script reads the real one.
  ASSERT_EQ(Run(u"tst::twice(21); tst::half; tst::seven; tst::averyveryve(1);"), 0);
  EXPECT_EQ(g_values, (std::vector<double>{42, 0.5, 7, 2}));

  EXPECT_NE(Kernel(), KernelApi{});
  EXPECT_EQ(lib.Entry(kernel_, 0, nullptr), 1);
  EXPECT_EQ(g_teardowns, 1);
  EXPECT_EQ(Run(u"tst::twice(21);"), 25);
  EXPECT_EQ(Run(u"tst::seven;"), 24);

  // Unloaded, the library no longer reaches the kernel (which may be freed
  // next), though its output key is still there.
  g_output.clear();
  EXPECT_EQ(Kernel(), KernelApi{});
  EXPECT_FALSE(Print(u"x"));
  EXPECT_FALSE(RunErrorPending());
  EXPECT_TRUE(g_output.empty());
}

TEST_F(ExtensionLibraryTest, WithoutTheDataExtensionNothingIsRegistered) {
  const LibraryDescription d = Description();
  ExtensionLibrary lib(d);
  EXPECT_EQ(lib.Entry(kernel_, 1, nullptr), 0);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, kNeedsDataExtension);
  EXPECT_EQ(g_boxes[0].caption, u"TST");
  EXPECT_EQ(g_boxes[0].style, kMessageBoxIconQuestion | kMessageBoxOwnedByFocus);
  EXPECT_EQ(g_setups, 0);
  EXPECT_EQ(lib.Entry(kernel_, 0, nullptr), 1);
  EXPECT_EQ(Run(u"tst::twice(1);"), 25);

  // A later load, after the data extension, works.
  LoadData();
  g_boxes.clear();
  EXPECT_EQ(lib.Entry(kernel_, 1, nullptr), 1);
  EXPECT_EQ(Run(u"tst::twice(1);"), 0);
  lib.Entry(kernel_, 0, nullptr);
}

TEST_F(ExtensionLibraryTest, MissingExportOrFailedSetupRefusesSilently) {
  LoadData();
  const LibraryDescription d = Description();
  {
    ExtensionLibrary lib(d);
    // The data extension's library has none of the kernel's exports.
    EXPECT_EQ(lib.Entry(session_->DataExtension()->Handle(), 1, nullptr), 0);
    EXPECT_EQ(lib.Entry(nullptr, 1, nullptr), 0);
  }
  {
    g_setup_answer = false;
    ExtensionLibrary lib(d);
    EXPECT_EQ(lib.Entry(kernel_, 1, nullptr), 0);
    EXPECT_EQ(g_setups, 1);
    EXPECT_EQ(lib.Accepted(Table::Functions), std::vector<uint8_t>(7, 0));
  }
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(Run(u"tst::twice(1);"), 25);
}

TEST_F(ExtensionLibraryTest, RunErrorFrameKeepsTheFirstError) {
  LoadData();
  const LibraryDescription d = Description();
  ExtensionLibrary lib(d);
  ASSERT_EQ(lib.Entry(kernel_, 1, nullptr), 1);
  ASSERT_EQ(Run(u"tst::fail(5); 99;"), 0);
  EXPECT_EQ(PendingCode(), 5);
  EXPECT_TRUE(g_values.empty());  // the run stopped
  EXPECT_NE(g_output.find(u"tst::fail"), std::u16string::npos);

  // A function entered while an error is pending reports nothing.
  double arg[] = {3};
  EXPECT_EQ(FailTwice(0, arg, nullptr), 0);
  EXPECT_EQ(PendingCode(), 5);
  lib.Entry(kernel_, 0, nullptr);
}

TEST_F(ExtensionLibraryTest, HandlesAndOutput) {
  LoadData();
  const LibraryDescription d = Description();
  ExtensionLibrary lib(d);
  ASSERT_EQ(lib.Entry(kernel_, 1, nullptr), 1);

  ASSERT_EQ(Run(u"sq(x) = x*x; bad(x) = x = 1; tst::apply(@sq, 7); tst::show(1, 0.05, -2.5);"), 0);
  EXPECT_EQ(g_values, (std::vector<double>{49, 0}));
  EXPECT_EQ(g_output, u"1.  5.e-002  -2.5  \r\n");

  ASSERT_EQ(Run(u"bad(x) = x = 1; tst::apply(@bad, 7);"), 0);
  EXPECT_EQ(PendingCode(), 2);

  // An array made by the data extension; a plain number is no array.
  auto new_data = reinterpret_cast<TvxNewQnData>(FindEntryKey("NewQnData"));
  ASSERT_NE(new_data, nullptr);
  const int64_t items[] = {lib.TypeId(u"real_s"), 2, 3};
  const double handle = BitsToReal(static_cast<uint64_t>(new_data(2, items, nullptr)));
  RealArray a;
  ASSERT_TRUE(DecodeRealArray(handle, a));
  EXPECT_EQ(a.dims, 2);
  EXPECT_EQ(a.count, 6);
  EXPECT_EQ(a.sizes[0], 2);
  EXPECT_EQ(a.sizes[1], 3);
  for (int i = 0; i < 6; ++i) a.data[i] = i + 1;
  double xx[] = {handle};
  EXPECT_EQ(Sum(0, xx, nullptr), 21);
  EXPECT_FALSE(DecodeRealArray(21.0, a));
  EXPECT_EQ(DecodeBoxedNumber(handle), nullptr);  // "real" was not looked up by this library
  lib.Entry(kernel_, 0, nullptr);
}

TEST_F(ExtensionLibraryTest, OutputWithoutTheKeyPrintsNothing) {
  LoadData();
  const LibraryDescription d = Description();
  ExtensionLibrary lib(d);
  ASSERT_EQ(lib.Entry(kernel_, 1, nullptr), 1);
  Fn<int32_t (*)(const char*, int32_t, int32_t)>("DeleteKey")("QnMessage", 9, TVX_KEY_SINK);
  EXPECT_FALSE(Print(u"x"));
  EXPECT_EQ(Run(u"tst::show(1); 5;"), 0);
  EXPECT_EQ(g_values, (std::vector<double>{0, 5}));
  EXPECT_TRUE(g_output.empty());
  lib.Entry(kernel_, 0, nullptr);
}

}  // namespace
}  // namespace numora::ext
