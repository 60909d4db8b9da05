// Loading and unloading the math library against the real engine, its
// failure paths, and the type callback called directly for what no script
// can express (a whole-array copy, a read without indices, unknown codes).
#include "extensions/math/math_library.h"

#include <dlfcn.h>

#include <bit>
#include <cmath>

#include "extensions/common/message_box_hook.h"
#include "extensions/math/type_callback.h"
#include "outside/engine/compile_error_codes.h"
#include "tests/extensions/math/math_engine_fixture.h"

namespace mathtest {
namespace {

using numora::math::MathTypeCallback;

constexpr int32_t kBoxStyleInformationOwned =
    numora::ext::kMessageBoxIconInformation | numora::ext::kMessageBoxOwnedByFocus;
constexpr int32_t kBoxStyleQuestionOwned =
    numora::ext::kMessageBoxIconQuestion | numora::ext::kMessageBoxOwnedByFocus;

// RegQnDataType wrapped by the test: counts each mode and can refuse the
// n-th registration.
TvxRegQnDataType g_real_reg = nullptr;
// Counted from 1 in the order of registration, so 3 refuses the third type.
int g_refuse_registration = 0;  // 0 = refuse none
int g_registrations = 0;
std::vector<int32_t> g_removed;

int32_t WrappedReg(int32_t mode, int32_t* id, void* a, void* b, TvxTypeCallback cb) {
  // The counter moves only in mode 2, the registering one. It is at least 1 when compared, so a
  // setting of 0 matches nothing.
  if (mode == 2 && ++g_registrations == g_refuse_registration) return 0;
  // Mode 0 removes a type. The id is noted before the call is passed on, which lets a test count
  // what the library took back.
  if (mode == 0 && id) g_removed.push_back(*id);
  return g_real_reg(mode, id, a, b, cb);
}

class MathLibraryTest : public MathEngineTest {
 protected:
  void WrapRegistration(int refuse) {
    // The real function must be fetched before the key is replaced. Otherwise g_real_reg would
    // hold the wrapper, which would then call itself without end; for the same reason a second
    // wrap needs a restore in between.
    g_real_reg = engine.Key<TvxRegQnDataType>("RegQnDataType");
    g_refuse_registration = refuse;
    g_registrations = 0;
    g_removed.clear();
    engine.insert_key("RegQnDataType", 13, TVX_KEY_ENTRY, reinterpret_cast<void*>(&WrappedReg), 0, nullptr);
  }
  void RestoreRegistration() {
    engine.insert_key("RegQnDataType", 13, TVX_KEY_ENTRY, reinterpret_cast<void*>(g_real_reg), 0, nullptr);
  }
  // Compiles without running, so it can ask whether a name is still known without raising a run
  // error.
  int32_t CompileCode(const std::u16string& source) { return engine.Compile(source).compile_code; }
};

TEST_F(MathLibraryTest, LoadRegistersTypesTypeConstantsAndConstants) {
  ASSERT_EQ(MathEntry(1), 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Value(u"math::neg;"), -1);
  EXPECT_EQ(Value(u"math::pi;"), 3.141592653589793);
  const std::pair<const char16_t*, double> kinds[] = {{u"math::zeros;", 0},
                                                      {u"math::ones;", 1},
                                                      {u"math::eye;", 2},
                                                      {u"math::rand;", 3},
                                                      {u"math::randn;", 4}};
  for (const auto& [name, value] : kinds) EXPECT_EQ(Value(name), value) << enginetest::Narrow(name);

  // Three distinct types, each carried by a real and an integer constant.
  const double ids[] = {ArrayType(), MatrixType(), NumberType()};
  EXPECT_GT(ids[0], 3);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
  for (const char16_t* name : {u"math::array", u"math::matrix", u"math::rn"})
    EXPECT_EQ(engine.delete_entry(8, name), 0);  // drop the real ones: scripts now read the integers
  EXPECT_EQ(Value(u"math::array;"), ids[0]);
  EXPECT_EQ(Value(u"math::matrix;"), ids[1]);
  EXPECT_EQ(Value(u"math::rn;"), ids[2]);
}

TEST_F(MathLibraryTest, UnloadRemovesWhatItRegisteredAndLeavesOthersAlone) {
  const double pi_of_the_test = 7;
  // Table 8 holds the real constants and 7 the integer ones. With the name already taken, the
  // library's own math::pi is refused, which costs one message box but doesn't make the load fail.
  ASSERT_EQ(engine.set_const(8, u"math::pi", &pi_of_the_test), 0);  // taken before the library comes
  ASSERT_EQ(MathEntry(1), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, u"math::pi");
  EXPECT_EQ(Boxes()[0].caption, u"math 注册实数常量失败！");
  EXPECT_EQ(Boxes()[0].style, kBoxStyleInformationOwned);
  EXPECT_EQ(Value(u"math::neg;"), -1);  // the rest registered

  // The id has to be read now, because its constant disappears with the unload.
  const double matrix = MatrixType();
  EXPECT_EQ(MathEntry(0x100), 1);  // only the low byte of the flag counts: this unloads
  // The 7 survives, so the unload removes the constants the library managed to register and not
  // every name it tried.
  EXPECT_EQ(Value(u"math::pi;"), 7);
  for (const char16_t* name : {u"math::neg;", u"math::array;", u"math::rn;", u"math::randn;"})
    EXPECT_EQ(CompileCode(name), tavrix::kCompileUnknownVariable) << enginetest::Narrow(name);
  // The types are gone: no object of them can be made any more.
  const std::string id = std::to_string(static_cast<int>(matrix));
  // Asks for a one-dimensional object of size 2 with the old id; t::type gives 0 for whatever is
  // no object.
  EXPECT_EQ(Value(u"t::type(t::arr(" + std::u16string(id.begin(), id.end()) + u", 1, 2));"), 0);
}

TEST_F(MathLibraryTest, AMissingKernelExportFailsSilently) {
  void* module = dlopen(NUMORA_BIN_DIR "/MTavrix32w.dll", RTLD_NOW | RTLD_LOCAL);  // exports none of them
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(numora::math::Library().Entry(module, 1, nullptr), 0);
  dlclose(module);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CompileCode(u"math::pi;"), 24);
}

TEST_F(MathLibraryTest, WithoutTheDataExtensionItAsksForItAndRegistersNothing) {
  void* data = dlopen(NUMORA_DLL_DIR "/QnData32W.dll", RTLD_NOW | RTLD_LOCAL);
  auto data_entry = reinterpret_cast<TvxLibraryEntry>(dlsym(data, "QnDll32W"));
  // Flag 0 takes the data extension out of the engine, and with it the functions the math library
  // needs.
  ASSERT_EQ(data_entry(engine.kernel_handle(), 0, nullptr), 1);
  const double pi_of_the_test = 7;
  // This constant is the witness for the unload after the failed load: it must still be 7 at the
  // end.
  ASSERT_EQ(engine.set_const(8, u"math::pi", &pi_of_the_test), 0);

  EXPECT_EQ(MathEntry(1), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, u"该库需要QnData32W.dll的支持！请先加载QnData32W.dll。");
  EXPECT_EQ(Boxes()[0].caption, u"math");
  EXPECT_EQ(Boxes()[0].style, kBoxStyleQuestionOwned);
  EXPECT_EQ(CompileCode(u"math::neg;"), 24);
  EXPECT_EQ(MathEntry(0), 1);  // removes nothing it did not register
  EXPECT_EQ(Value(u"math::pi;"), 7);

  // The data extension goes back in before the fixture tears the engine down.
  EXPECT_EQ(data_entry(engine.kernel_handle(), 1, nullptr), 1);
  dlclose(data);
}

TEST_F(MathLibraryTest, ARefusedTypeUndoesTheTypesAlreadyRegistered) {
  WrapRegistration(3);  // math::rn is refused
  EXPECT_EQ(MathEntry(1), 0);
  // Puts the real function back so that nothing after this point goes through the wrapper.
  RestoreRegistration();
  EXPECT_TRUE(Boxes().empty());
  // The refused third type never came into being, so just the two before it are removed.
  EXPECT_EQ(g_removed.size(), 2u);  // array and matrix
  EXPECT_EQ(CompileCode(u"math::array;"), 24);
  EXPECT_EQ(CompileCode(u"math::neg;"), 24);
}

TEST_F(MathLibraryTest, ARefusedTypeConstantUndoesAllTypesAndConstants) {
  const int64_t taken = 99;
  ASSERT_EQ(engine.set_const(7, u"math::rn", &taken), 0);  // the third integer constant is refused
  // Refuses nothing and serves only to count registrations and removals.
  WrapRegistration(0);
  EXPECT_EQ(MathEntry(1), 0);
  RestoreRegistration();
  EXPECT_TRUE(Boxes().empty());
  // All three types went through first, so the failure came from the constant, and the next line
  // shows that each type was taken back. math::rn is unknown afterwards too, so the undo also
  // clears the integer constant this test had put under that name.
  EXPECT_EQ(g_registrations, 3);
  EXPECT_EQ(g_removed.size(), 3u);
  for (const char16_t* name : {u"math::array;", u"math::matrix;", u"math::rn;", u"math::pi;"})
    EXPECT_EQ(CompileCode(name), tavrix::kCompileUnknownVariable) << enginetest::Narrow(name);
}

TEST_F(MathLibraryTest, TheLibraryFileLoadsAndUnloadsThroughItsExport) {
  // The library is entered through its file here and not through MathEntry, so the fixture doesn't
  // know it is loaded and the test must unload it itself.
  void* lib = dlopen(NUMORA_DLL_DIR "/QnMath32W.dll", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto entry = reinterpret_cast<TvxLibraryEntry>(dlsym(lib, "QnDll32W"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(engine.kernel_handle(), 1, nullptr), 1);
  // Makes a 1 x 1 matrix holding 3 and multiplies it by itself: 3 * 3 = 9 proves that the operator
  // callback in the loaded file is reached.
  EXPECT_EQ(Value(u"f(: A) = A = t::arr(math::matrix, 2, 1, 1, 3), t::at(A * A, 0); f();"), 9);
  // Must come before dlclose, or the engine would keep callbacks into code that is no longer
  // mapped.
  EXPECT_EQ(entry(engine.kernel_handle(), 0, nullptr), 1);
  EXPECT_EQ(CompileCode(u"math::pi;"), 24);
  dlclose(lib);
}

// The callback called directly, with objects made outside any script.
class MathCallbackTest : public MathEngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(MathEntry(1), 1);
    array_ = static_cast<int64_t>(ArrayType());
    rn_ = static_cast<int64_t>(NumberType());
    new_ = engine.Key<TvxNewQnData>("NewQnData");
    record_ = engine.Key<TvxQnDataRecord>("QnDataRecord");
  }
  // Fills the array with first, first + 1 and so on, so an element's value tells its position:
  // Make({2, 3}, 100) ends with 105. The type goes in front of the sizes, which is why the
  // dimension count is the vector's length less one.
  double Make(std::vector<int64_t> sizes, double first = 1) {
    sizes.insert(sizes.begin(), array_);
    const double h =
        std::bit_cast<double>(new_(static_cast<int32_t>(sizes.size() - 1), sizes.data(), nullptr));
    TvxArrayRecord* r = Record(h);
    for (int32_t i = 0; i < r->header[1]; ++i) r->data[i] = first + i;
    return h;
  }
  double Number(double x) {
    const int64_t items[2] = {rn_, std::bit_cast<int64_t>(x)};
    return std::bit_cast<double>(new_(1, items, nullptr));
  }
  TvxArrayRecord* Record(double h) {
    const uint64_t b = std::bit_cast<uint64_t>(h);
    return static_cast<TvxArrayRecord*>(record_(static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)));
  }
  // The callback gets the index of the last argument, so three arguments are passed as 2. xx is a
  // copy, and nothing the callback writes into it reaches the caller.
  int32_t Call(int32_t code, std::vector<double> xx, double& result) {
    return MathTypeCallback(static_cast<int32_t>(xx.size()) - 1, xx.data(), nullptr, &result, nullptr, code);
  }
  // Clears the pending run error without running a script (a run would
  // collect the objects the test holds).
  void ClearError() {
    reinterpret_cast<void (*)()>(dlsym(engine.kernel_handle(), "TavrixClearStaleRunError"))();
  }
  int64_t array_ = 0, rn_ = 0;
  TvxNewQnData new_ = nullptr;
  TvxQnDataRecord record_ = nullptr;
};

TEST_F(MathCallbackTest, WholeArrayCopyNeedsAnArrayWithTheSameHeader) {
  const double target = Make({2, 3}, 0);
  double result = 0;
  // Code 32 is the write. With a target and a source but no index between them, it copies the
  // whole array and returns the target.
  EXPECT_EQ(Call(32, {target, Make({2, 3}, 100)}, result), 0);
  EXPECT_EQ(result, target);
  EXPECT_EQ(Record(target)->data[5], 105);
  EXPECT_EQ(Pending().level, 0);

  struct Case {
    double source;
    int32_t code;
  } cases[] = {
      {Make({3, 2}), 3},  // same count, other sizes
      {Make({6}), 3},     // same count, other dimension count
      {Make({2, 3, 1}), 3},
      {Number(5), 2},  // no array
      {42.0, 2},       // no object
  };
  for (const Case& c : cases) {
    // Needed in each round, because the callback does nothing while an error is pending.
    ClearError();
    EXPECT_EQ(Call(32, {target, c.source}, result), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Pending(), (ErrorSeen{1, u"math::oset", c.code}));
    // The 105 from the first copy is still there: a refused copy leaves the target as it was.
    EXPECT_EQ(Record(target)->data[5], 105);
  }
}

TEST_F(MathCallbackTest, ReadsAndWritesOfNumbersAndArgumentCounts) {
  const double n = Number(2.5);
  double result = 0;
  // Code 33 is the read; a boxed number needs no index and gives its value.
  EXPECT_EQ(Call(33, {n}, result), 0);
  EXPECT_EQ(result, 2.5);
  EXPECT_EQ(Call(32, {n, 4.0}, result), 0);  // a number takes the value as a whole
  EXPECT_EQ(result, n);
  EXPECT_EQ(Call(33, {n}, result), 0);
  EXPECT_EQ(result, 4.0);
  EXPECT_EQ(Pending().level, 0);

  // m is listed separately from xx so that a row can claim fewer arguments than the vector holds,
  // down to -1 for none. Code 1 is a wrong count, 2 a target that is no object, and 3 an array
  // read without an index, which has level 1 for a vector and level 2 for three dimensions.
  struct Case {
    int32_t code;
    int32_t m;
    std::vector<double> xx;
    ErrorSeen error;
  } cases[] = {
      {33, -1, {n}, {1, u"math::oget", 1}},
      {32, 0, {n}, {1, u"math::oset", 1}},
      {33, 0, {42.0}, {1, u"math::oget", 2}},
      {32, 1, {42.0, 1}, {1, u"math::oset", 2}},
      {33, 0, {Make({3})}, {1, u"math::oget", 3}},  // a vector read without an index
      {33, 0, {Make({2, 2, 2})}, {2, u"math::oget", 3}},
  };
  for (Case& c : cases) {
    ClearError();
    // Any value but 0 will do; it shows that the callback itself writes the 0.
    result = 7;
    EXPECT_EQ(MathTypeCallback(c.m, c.xx.data(), nullptr, &result, nullptr, c.code), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Pending(), c.error);
  }
}

TEST_F(MathCallbackTest, APendingErrorIsKeptAndNothingIsDone) {
  engine.set_run_err(3, u"earlier", 17, 0, nullptr);
  const double target = Make({2});
  double result = 9;
  // An operator reports 1 even when it does nothing, whereas the write and the read below report
  // 0. All three set the result to 0.
  EXPECT_EQ(Call(4, {target, target}, result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Call(32, {target, 0, 55}, result), 0);
  EXPECT_EQ(result, 0);
  // Still the 1 from Make, not the 55 that the write was given.
  EXPECT_EQ(Record(target)->data[0], 1);
  EXPECT_EQ(Call(33, {target, 0}, result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Pending(), (ErrorSeen{3, u"earlier", 17}));
}

TEST_F(MathCallbackTest, OperatorsReturnOneAndUnknownCodesAreReported) {
  const double a = Make({2});
  double result = 0;
  // Code 5 subtracts: a holds {1, 2}, so less 1 its second element becomes 2 - 1 = 1.
  EXPECT_EQ(Call(5, {a, Number(1)}, result), 1);
  EXPECT_EQ(Record(result)->data[1], 1);
  EXPECT_EQ(Call(4, {a, 3.0}, result), 1);  // a failing operator returns 1 as well
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Pending(), (ErrorSeen{1, u"math::+", 1}));

  // An unknown code differs from a failing operator in two ways: it returns 0 and leaves the
  // result alone. The error carries the operator code itself, so a script's author can see which
  // one came in.
  for (int32_t code : {9, 3, 30, 34, -1}) {
    ClearError();
    result = 42;
    EXPECT_EQ(Call(code, {a, a}, result), 0);
    EXPECT_EQ(result, 42);  // unchanged
    EXPECT_EQ(Pending(), (ErrorSeen{1, u"math::无法识别的运算符！", code}));
  }
}

TEST_F(MathCallbackTest, InformationTextGoesToTheOutputKeyWhenThereIsOne) {
  const double a = Make({2});
  double result = 0;
  // The captured text is shared, so it is emptied before each call whose output is compared.
  enginetest::CapturedOutput().clear();
  EXPECT_EQ(Call(31, {a}, result), 0);
  // Code 31 hands back its operand, whether or not there is an output to write to.
  EXPECT_EQ(result, a);
  EXPECT_EQ(enginetest::CapturedOutput(), numora::math::kInformationText);
  engine.insert_key("QnMessage", 9, TVX_KEY_SINK, nullptr, 0, nullptr);  // no output: nothing is written
  enginetest::CapturedOutput().clear();
  EXPECT_EQ(Call(31, {a}, result), 0);
  EXPECT_EQ(result, a);
  EXPECT_TRUE(enginetest::CapturedOutput().empty());
}

}  // namespace
}  // namespace mathtest
