// What callers rely on from the kernel's exports and the module library's keys.
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "tests/outside/engine/engine_harness.h"

namespace enginetest {
namespace {

// googletest builds a new fixture, and with it a new Engine, for each TEST_F. The captured values
// and output are reached through free functions instead, so tests that drive exe themselves clear
// them first.
class KernelTest : public ::testing::Test {
 protected:
  Engine engine;
};

// Extension libraries bind these by name and refuse to load when one is missing.
TEST(KernelExports, EveryBoundNameIsExported) {
  // RTLD_NOW resolves the library's undefined functions at once, so one that can't be bound fails
  // here and not at a later call.
  void* kernel = dlopen(NUMORA_BIN_DIR "/tavrix32w.dll", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(kernel, nullptr);
  // EXPECT, not ASSERT, so that one run lists every missing name.
  for (const char* name : {"InitTavrix",
                           "FreeTavrix",
                           "InsertKey",
                           "SearchKey",
                           "DeleteKey",
                           "TestRunErr",
                           "SetRunErr",
                           "GetRunErr",
                           "SetFunction",
                           "SetConst",
                           "DeleteConstOrFunction",
                           "GetFor",
                           "RealCal",
                           "IntCal",
                           "ComplexCal",
                           "IntCom",
                           "RealCom",
                           "ComplexCom",
                           "DeleteFor",
                           "ParaModify",
                           "GetForStr",
                           "ExMsgWithTavrix"})
    EXPECT_NE(dlsym(kernel, name), nullptr) << name;
  dlclose(kernel);
}

// Goes through the whole life of the libraries by hand: start the kernel, let each library insert
// its entries, have them removed again, free the kernel, close the handles. A nonzero low byte of
// the flag loads and a zero one unloads.
TEST(LibraryEntries, UnloadRemovesWhatLoadInserted) {
  void* kernel = dlopen(NUMORA_BIN_DIR "/tavrix32w.dll", RTLD_NOW | RTLD_LOCAL);
  void* module = dlopen(NUMORA_BIN_DIR "/MTavrix32w.dll", RTLD_NOW | RTLD_LOCAL);
  void* data = dlopen(NUMORA_DLL_DIR "/QnData32W.dll", RTLD_NOW | RTLD_LOCAL);
  // All three handles are needed before the lookups below: on Linux dlsym with a null handle
  // searches the global scope instead of failing cleanly.
  ASSERT_TRUE(kernel && module && data);
  reinterpret_cast<uint8_t (*)()>(dlsym(kernel, "InitTavrix"))();
  auto search = reinterpret_cast<TvxSearchKey>(dlsym(kernel, "SearchKey"));
  auto ex_msg = reinterpret_cast<TvxExMsgWithTavrix>(dlsym(kernel, "ExMsgWithTavrix"));
  auto module_entry = reinterpret_cast<TvxLibraryEntry>(dlsym(module, "QnDll32W"));
  auto data_entry = reinterpret_cast<TvxLibraryEntry>(dlsym(data, "QnDll32W"));
  // A writable array, because ExMsgWithTavrix takes a pointer to non-const.
  char16_t real_s[] = u"real_s";

  EXPECT_EQ(module_entry(nullptr, 1, nullptr), 0);  // no kernel: not ready
  EXPECT_NE(module_entry(kernel, 1, nullptr), 0);
  // The three names are all 9 characters long, so one length serves for each.
  for (const char* key : {"UseTavrix", "ComModule", "ExeModule"})
    EXPECT_NE(search(key, 9, TVX_KEY_ENTRY), nullptr);
  EXPECT_NE(data_entry(kernel, 0x101, nullptr), 0);  // only the low byte of the flag counts
  EXPECT_NE(search("IsQnData", 8, TVX_KEY_ENTRY), nullptr);
  EXPECT_NE(search("QnDataRecord", 12, TVX_KEY_ENTRY), nullptr);
  EXPECT_NE(ex_msg(7, real_s, nullptr, nullptr), nullptr);

  // The low byte of 0x100 is 0, so this is an unload, just as 0x101 above was a load. The
  // libraries go in the reverse order of loading, and the key search after each shows that its own
  // entries went with it.
  EXPECT_EQ(data_entry(kernel, 0x100, nullptr), 1);
  EXPECT_EQ(search("IsQnData", 8, TVX_KEY_ENTRY), nullptr);
  EXPECT_EQ(ex_msg(7, real_s, nullptr, nullptr), nullptr);  // the store is detached
  EXPECT_EQ(module_entry(kernel, 0, nullptr), 1);
  for (const char* key : {"UseTavrix", "ComModule", "ExeModule"})
    EXPECT_EQ(search(key, 9, TVX_KEY_ENTRY), nullptr);
  // Called only after both libraries have taken their entries out, and before the kernel's code is
  // unmapped by the dlclose below.
  reinterpret_cast<void (*)()>(dlsym(kernel, "FreeTavrix"))();
  for (void* h : {data, module, kernel}) dlclose(h);
}

// A key is the first so many characters of the name, as given by the length, together with the
// type. Results are compared by address, to show that the very pointer inserted comes back.
TEST_F(KernelTest, KeysMatchOnTheGivenLengthAndType) {
  int a = 1, b = 2;
  static const int kCallerConstant = 1;  // read-only: the engine must not write there
  // "MQN_Quit" is inserted with length 7: the key is "MQN_Qui".
  EXPECT_EQ(engine.search_key("MQN_Quit", 7, TVX_KEY_ENTRY), &engine.quit_flag);
  // Differs from the inserted name only in its eighth character, which a length of 7 never looks
  // at.
  EXPECT_EQ(engine.search_key("MQN_QuiX", 7, TVX_KEY_ENTRY), &engine.quit_flag);
  // With length 8 this is another key, although the text is the very name that was passed when
  // inserting.
  EXPECT_EQ(engine.search_key("MQN_Quit", 8, TVX_KEY_ENTRY), nullptr);
  EXPECT_EQ(engine.search_key("MQN_Quit", 7, TVX_KEY_SINK), nullptr);  // the type is part of the key

  EXPECT_EQ(engine.insert_key("Probe", 5, 3, &a, 0, &kCallerConstant), 0);
  EXPECT_EQ(engine.insert_key("Probe", 5, 3, &b, 0, &kCallerConstant), 0);  // inserting again replaces
  // The address of b, not of a: the second insert took the place of the first and still reported
  // 0.
  EXPECT_EQ(engine.search_key("Probe", 5, 3), &b);
  EXPECT_EQ(engine.search_key("Probe", 5, 4), nullptr);
  EXPECT_EQ(engine.search_key("", 0, 3), nullptr);
}

// Follows one error from being set to being cleared: the second is dropped, evaluation is refused
// while the first is pending, and the next module run starts without it.
TEST_F(KernelTest, RunErrorFirstOneWinsUntilTheNextRun) {
  EXPECT_EQ(engine.test_run_err(), 0);
  engine.set_run_err(6, u"first", 11, 0, nullptr);
  engine.set_run_err(2, u"second", 12, 0, nullptr);
  EXPECT_NE(engine.test_run_err(), 0);
  const char16_t* name = nullptr;
  int32_t code = 0;
  // Kind, name and code all have to come from the first call: 6, "first" and 11, with nothing
  // mixed in from the second.
  EXPECT_EQ(engine.get_run_err(&name, &code), 6);
  EXPECT_EQ(std::u16string(name), u"first");
  EXPECT_EQ(code, 11);
  // A pending error makes RealCal return at once; ExeModule clears it first.
  ASSERT_EQ(engine.Compile(u"f(x) = x+1; f(1)").compile_code, 0);
  void* fn = nullptr;
  double* params = nullptr;
  ASSERT_EQ(engine.get_for(u"f", 2, 0, nullptr, &fn, &params, nullptr), 1);
  // Without the pending error f(5) would give 6, so the 0 below shows that nothing was evaluated.
  params[0] = 5;
  EXPECT_EQ(engine.real_cal(fn, params), 0.0L);
  CapturedValues().clear();
  // Runs although the error is still set: f(1) gives the captured 2, and no error is left
  // afterwards.
  EXPECT_EQ(engine.exe(engine.module_handle, nullptr, &CaptureReal, nullptr), 0);
  EXPECT_EQ(CapturedValues(), std::vector<double>{2});
  EXPECT_EQ(engine.test_run_err(), 0);
}

// The double-returning entries (the plain one, and the one on a stack looked
// up once) give RealCal's value converted to a double, to the bit: signalling
// nans come back quiet there as through the long double.
TEST_F(KernelTest, RealCalDoubleGivesRealCalsValueBitForBit) {
  auto plain =
      reinterpret_cast<double (*)(void*, double*)>(dlsym(engine.kernel_handle(), "TavrixRealCalDouble"));
  auto caller_stack = reinterpret_cast<void* (*)()>(dlsym(engine.kernel_handle(), "TavrixCallerStack"));
  auto on_stack = reinterpret_cast<double (*)(void*, void*, double*)>(
      dlsym(engine.kernel_handle(), "TavrixRealCalDoubleOn"));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(caller_stack, nullptr);
  ASSERT_NE(on_stack, nullptr);
  void* const stack = caller_stack();
  ASSERT_NE(stack, nullptr);
  // Asking again on the same thread gives the same pointer, which is what allows a caller to look
  // it up once and keep it.
  EXPECT_EQ(caller_stack(), stack);
  // Gives both entries one signature, so the loops below put them through the same checks.
  const std::function<double(void*, double*)> entries[] = {
      plain, [&](void* fn, double* x) { return on_stack(stack, fn, x); }};
  // f hands its argument back, which tests the conversion alone; g does arithmetic first. The
  // smallest subnormal, for instance, comes back from g with the bits of 2.
  ASSERT_EQ(engine.Compile(u"f(x) = x; g(x) = x*2").compile_code, 0);
  void* identity = nullptr;
  void* twice = nullptr;
  ASSERT_EQ(engine.get_for(u"f", 2, 0, nullptr, &identity, nullptr, nullptr), 1);
  ASSERT_EQ(engine.get_for(u"g", 2, 0, nullptr, &twice, nullptr, nullptr), 1);
  const uint64_t kBits[] = {
      0x3ff8000000000000,  // 1.5
      0x8000000000000000,  // -0
      0x0000000000000001,  // the smallest subnormal
      0x7ff0000000000000,  // inf
      0xfff0000000000000,  // -inf
      0x7ff8000000000123,  // quiet nan with a payload
      0xfff8000000000000,  // the nan arithmetic makes
      0x7ff0000000000001,  // signalling nans
      0xfff4000000000abc,
  };
  for (const auto& real_cal_double : entries) {
    for (const uint64_t bits : kBits) {
      for (void* fn : {identity, twice}) {
        double x[1] = {std::bit_cast<double>(bits)};
        const double expected = static_cast<double>(engine.real_cal(fn, x));
        // Filled in again because a function may write to its parameter vector, and both calls
        // have to start from the same bits.
        x[0] = std::bit_cast<double>(bits);
        // Compared as integers: as doubles a nan is unequal even to itself, and -0 equals 0, so a
        // wrong sign would pass.
        EXPECT_EQ(std::bit_cast<uint64_t>(real_cal_double(fn, x)), std::bit_cast<uint64_t>(expected))
            << std::hex << bits;
      }
    }
    double x[1] = {3};
    EXPECT_EQ(real_cal_double(identity, x), 3.0);
    // A missing vector or a missing function gives 0 and not a crash, through both entries.
    EXPECT_EQ(real_cal_double(identity, nullptr), 0.0);
    EXPECT_EQ(real_cal_double(nullptr, x), 0.0);
  }
  double x[1] = {3};
  // Set last, because it makes both entries return 0 from here on. The function is the identity
  // and x is 3, so a 0 can only mean that it was not evaluated.
  engine.set_run_err(2, u"pending", 1, 0, nullptr);
  for (const auto& real_cal_double : entries) EXPECT_EQ(real_cal_double(identity, x), 0.0);
}

// Two functions with different results, so that a value shows which of them is registered.
double Ten(int32_t, double*, void*) { return 10; }
double Twenty(int32_t, double*, void*) { return 20; }

// The first argument picks the space: 5 for functions, 8 for real constants, 7 for integer ones.
// One name may stand in all three, but a second entry of the same kind is refused.
TEST_F(KernelTest, FunctionsAndBothKindsOfConstantAreSeparateNameSpaces) {
  const double real = 1.5;
  const int64_t integer = 3;
  EXPECT_EQ(engine.set_function(5, u"ns::x", reinterpret_cast<void*>(&Ten), -1), 0);
  EXPECT_EQ(engine.set_const(8, u"ns::x", &real), 0);
  EXPECT_EQ(engine.set_const(7, u"ns::y", &integer), 0);
  EXPECT_EQ(engine.set_const(7, u"ns::x", &integer), 0);
  // The refusal must also leave the old entry in place: the call below still gives 10, not 20.
  EXPECT_NE(engine.set_function(5, u"ns::x", reinterpret_cast<void*>(&Twenty), -1), 0);  // taken
  EXPECT_NE(engine.set_function(5, u"bad name", reinterpret_cast<void*>(&Ten), -1), 0);
  EXPECT_NE(engine.set_function(5, u"ns::z", nullptr, -1), 0);
  EXPECT_NE(engine.set_const(8, u"ns::x", &real), 0);

  // The brackets decide: ns::x() is the function, ns::x the constant. ns::y exists only as an
  // integer and is delivered as the double 3.
  Outcome o = engine.Run(u"ns::x(); ns::x; ns::y");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_EQ(o.values, (std::vector<double>{10, 1.5, 3}));   // the real constant shadows the integer one
  EXPECT_EQ(engine.Compile(u"ns::x(1)").compile_code,
            tavrix::kCompileRealCallArguments);  // argument code -1: no arguments

  // Deleting the function leaves the constants; a module compiled before
  // the deletion stops with a run error instead of calling a stale entry.
  ASSERT_EQ(engine.Compile(u"ns::x()").compile_code, 0);
  // Deleted between compile and run, so the module still refers to a function that is gone.
  EXPECT_EQ(engine.delete_entry(5, u"ns::x"), 0);
  CapturedOutput().clear();
  EXPECT_NE(engine.exe(engine.module_handle, nullptr, &CaptureReal, nullptr), 0);
  // The message has to name the function, so that the user can tell what is missing.
  EXPECT_NE(CapturedOutput().find(u"ns::x"), std::u16string::npos);
  EXPECT_EQ(engine.Compile(u"ns::x()").compile_code, tavrix::kCompileUnknownFunction);
  EXPECT_EQ(engine.Run(u"ns::x").values, std::vector<double>{1.5});
  // Registered again under the same name, it is usable again.
  EXPECT_EQ(engine.set_function(5, u"ns::x", reinterpret_cast<void*>(&Twenty), -1), 0);
  EXPECT_EQ(engine.Run(u"ns::x()").values, std::vector<double>{20});
}

// Functions are asked for by name, or by a number from 1 when the name is null. Each has one
// parameter vector that get_for hands out, and evaluation works directly in whatever vector it is
// given.
TEST_F(KernelTest, GetForNumbersFunctionsInDefinitionOrderAndSharesTheParameterVector) {
  // The expression between a and b takes no number, so b is 2 and c is 3.
  ASSERT_EQ(engine.Compile(u"a(x) = x*10; 1; b(x, y) = x = x+y, x*2; c() = 4").compile_code, 0);
  void* fn = nullptr;
  double* params = nullptr;
  // Starts at a value the kernel is not expected to give, so an unwritten result would show. The
  // code is one less than the number of parameters: 1 for b(x, y), -1 for c().
  int32_t code = 9;
  int32_t unread = 77;  // a slot of unknown size: never written
  ASSERT_EQ(engine.get_for(nullptr, 2, 2, &unread, &fn, &params, &code), 1);
  EXPECT_EQ(unread, 77);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(std::u16string(static_cast<char16_t*>(engine.ex_msg(2, fn, nullptr, nullptr))), u"b");
  double* again = nullptr;
  // Outputs the caller has no use for may be null.
  ASSERT_EQ(engine.get_for(nullptr, 2, 2, nullptr, nullptr, &again, nullptr), 1);
  EXPECT_EQ(again, params);  // the function's own persistent vector
  params[0] = 3;
  params[1] = 4;
  // With x = 3 and y = 4 the body stores 3 + 4 = 7 in x and returns 7 * 2 = 14. In the caller's
  // own vector below, 1 + 1 = 2 is stored and 4 returned. Code that calls twice must therefore set
  // the parameters again.
  EXPECT_EQ(engine.real_cal(fn, params), 14.0L);
  EXPECT_EQ(params[0], 7);  // assignments to a parameter land in the caller's vector
  double mine[2] = {1, 1};
  EXPECT_EQ(engine.real_cal(fn, mine), 4.0L);
  EXPECT_EQ(mine[0], 2);

  EXPECT_EQ(engine.get_for(nullptr, 2, 3, nullptr, &fn, nullptr, &code), 1);
  EXPECT_EQ(code, -1);
  // Numbers start at 1 and there are three functions, so 0 and 4 both lie just outside.
  EXPECT_EQ(engine.get_for(nullptr, 2, 0, nullptr, &fn, nullptr, nullptr), 0);
  EXPECT_EQ(engine.get_for(nullptr, 2, 4, nullptr, &fn, nullptr, nullptr), 0);
  EXPECT_EQ(engine.get_for(nullptr, 3, 1, nullptr, &fn, nullptr, nullptr), 0);  // only real functions
  EXPECT_EQ(engine.get_for(u"zz", 2, 0, nullptr, &fn, nullptr, nullptr), 0);
}

TEST_F(KernelTest, PointersTheKernelDidNotHandOutAreRefused) {
  ASSERT_EQ(engine.Compile(u"f(x) = x = 1").compile_code, 0);
  // Real, readable memory that was never a function, so a check for null alone would not be enough
  // to refuse it.
  double not_a_function[4] = {};
  EXPECT_EQ(engine.ex_msg(2, not_a_function, nullptr, nullptr), nullptr);
  EXPECT_EQ(engine.para_modify(2, not_a_function), 0);
  EXPECT_EQ(engine.para_modify(2, nullptr), 0);
  char16_t* buffer = nullptr;
  EXPECT_EQ(engine.get_for_str(not_a_function, &buffer, nullptr, nullptr), 0);
  EXPECT_EQ(engine.get_for_str(nullptr, &buffer, nullptr, nullptr), 0);
}

// RealCom builds one function without a module, and the caller must give it back through
// DeleteFor. On failure it returns null and there is nothing to free.
TEST_F(KernelTest, StandaloneFunctionsCompileEvaluateAndAreFreed) {
  void* kernel = engine.kernel_handle();
  auto real_com = reinterpret_cast<TvxCompileFunction>(dlsym(kernel, "RealCom"));
  auto delete_for = reinterpret_cast<TvxDeleteFor>(dlsym(kernel, "DeleteFor"));
  auto int_cal = reinterpret_cast<TvxIntCal>(dlsym(kernel, "IntCal"));
  // Starting at -9 shows that the 0 on success is really written.
  int32_t code = -9, begin = -9, end = -9;
  void* fn = real_com(u"h(x) = x*3 + test::k", &code, &begin, &end);
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(code, 0);
  double x[1] = {2};
  // 2 * 3 plus test::k makes 8.5, so the constant is 2.5 here. IntCal evaluates the same function
  // and gives the integer 8.
  EXPECT_EQ(engine.real_cal(fn, x), 8.5L);
  EXPECT_EQ(int_cal(fn, x), 8);
  EXPECT_EQ(real_com(u"h(x) = x +", &code, &begin, &end), nullptr);
  EXPECT_EQ(code, 23);
  EXPECT_EQ(real_com(u"1 + 2", &code, &begin, &end), nullptr);  // no definition
  EXPECT_EQ(delete_for(2, fn), 0);
  // The second deletion has to be refused, not free the same function twice.
  EXPECT_NE(delete_for(2, fn), 0);
  dlclose(kernel);
}

// The answer comes from the compiled function alone, as nothing is called here. Assigning to a
// local does not count. Passing &x does, while passing x by value to the same extension function
// does not.
TEST_F(KernelTest, ParaModifyReportsAssignmentsAndReferencePassingOfParameters) {
  const struct {
    const char16_t* source;
    bool modifies;
  } cases[] = {
      {u"f(x) = x*2", false}, {u"f(x : a) = a = x", false},      {u"f(x) = x = 1", true},
      {u"f(x) = x++", true},  {u"f(x) = test::twice(&x)", true}, {u"f(x) = test::twice(x)", false},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(engine.Compile(c.source).compile_code, 0) << Narrow(c.source);
    void* fn = nullptr;
    ASSERT_EQ(engine.get_for(nullptr, 2, 1, nullptr, &fn, nullptr, nullptr), 1);
    // Any nonzero answer means yes, hence the comparison before it is matched with the bool.
    EXPECT_EQ(engine.para_modify(2, fn) != 0, c.modifies) << Narrow(c.source);
  }
}

TEST_F(KernelTest, FailedCompileKeepsTheLiveModule) {
  ASSERT_EQ(engine.Compile(u"f() = 1").compile_code, 0);
  void* live = engine.module_handle;
  Outcome bad = engine.Compile(u"f() = (");
  EXPECT_EQ(bad.compile_code, tavrix::kCompileUnpairedBracket);
  // The caller's handle and the functions reached through get_for both still belong to the last
  // good compile.
  EXPECT_EQ(engine.module_handle, live);
  void* fn = nullptr;
  ASSERT_EQ(engine.get_for(nullptr, 2, 1, nullptr, &fn, nullptr, nullptr), 1);
  // A vector is required even though f takes no parameters: null gives 0, while the unused
  // one-element array below gives the real result, 1.
  EXPECT_EQ(engine.real_cal(fn, nullptr), 0.0L);  // no vector: nothing is evaluated
  double none[1] = {0};
  EXPECT_EQ(engine.real_cal(fn, none), 1.0L);
  // A replaced module's handle is refused by ExeModule.
  ASSERT_EQ(engine.Compile(u"2").compile_code, 0);
  // The handle was valid until the compile just above succeeded, and has to be recognised as out
  // of date. Null is refused in the same way.
  EXPECT_NE(engine.exe(live, nullptr, &CaptureReal, nullptr), 0);
  EXPECT_NE(engine.exe(nullptr, nullptr, &CaptureReal, nullptr), 0);
}

// Resident memory of this process in bytes, from /proc/self/statm.
long ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long size = 0, resident = -1;
  // The first two fields are the total size and the resident part, both in pages. A short read
  // counts as a failure, reported as -1, which the test's ASSERT on the first reading catches.
  if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = -1;
  std::fclose(f);
  return resident < 0 ? -1 : resident * sysconf(_SC_PAGESIZE);
}

// A user runs the same sizeable script again and again in one sitting: each
// compile replaces the module, and the replaced one's code is freed, so the
// engine holds one module however often it compiles.
TEST_F(KernelTest, RecompilingFreesTheReplacedModule) {
  std::u16string source;
  // Adds functions f0, f1 and so on, each with a name of its own, until the source has at least
  // 30000 characters. The text is plain ASCII, so it can be appended character by character to the
  // UTF-16 string.
  for (int i = 0; source.size() < 30000; ++i) {
    const std::string n = std::to_string(i);
    const std::string def = "f" + n + "(x, y : a, b : static s) = a = x*" + n + " + y, b = a^2 - sin(x)," +
                            " while(a < 3, a++, s = s + b), if(a > b, a, b) + s;\n";
    source.append(def.begin(), def.end());
  }
  // The only expression outside a definition, hence the single value expected from each run.
  source += u"f1(2, 3);";
  ASSERT_EQ(engine.Run(source).values.size(), 1u);
  // Measured after a first run, so that what the engine allocates once is not counted as growth.
  const long before = ResidentBytes();
  ASSERT_GT(before, 0);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(engine.Compile(source).compile_code, 0);
  const Outcome last = engine.Run(source);
  EXPECT_EQ(last.run_result, 0);
  ASSERT_EQ(last.values.size(), 1u);
  void* fn = nullptr;
  double* params = nullptr;
  ASSERT_EQ(engine.get_for(u"f1", 2, 0, nullptr, &fn, &params, nullptr), 1);
  params[0] = 2, params[1] = 3;
  // f1(2, 3) sets a to 2 * 1 + 3 = 5, so the while loop is not entered and the static s is not
  // added to. That is why a second evaluation gives exactly the value of the run: b = 25 - sin(2),
  // about 24.09, plus s.
  EXPECT_EQ(static_cast<double>(engine.real_cal(fn, params)), last.values[0]);
  const long growth = ResidentBytes() - before;
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer holds freed blocks in its quarantine on purpose,
  // so the bound is checked on the program as built without it.
  constexpr bool kFreedMemoryIsKept = true;
#else
  constexpr bool kFreedMemoryIsKept = false;
#endif
  // One module of this script takes a few hundred KB; 500 kept would take
  // over 100 MB.
  if (!kFreedMemoryIsKept) {
    // 20 MiB spread over 500 compiles is about 41 KB each, well below the size of one module, so
    // keeping even a fraction of them goes over the limit.
    EXPECT_LT(growth, 20L << 20) << "resident growth in bytes";
  }
}

// Modes 1 and 2 take the lock and 0 releases it; nonzero means refused. A refused call returns at
// once, or the second one here would wait for its own thread.
TEST_F(KernelTest, UseTavrixIsOneNonRecursiveTryLock) {
  EXPECT_EQ(engine.use(2), 0);
  EXPECT_NE(engine.use(2), 0);  // not recursive
  EXPECT_NE(engine.use(1), 0);
  int32_t from_other_thread = -1;
  // Joined at once, so the write to from_other_thread is complete before it is read.
  std::thread([&] { from_other_thread = engine.use(1); }).join();
  EXPECT_NE(from_other_thread, 0);
  EXPECT_EQ(engine.use(0), 0);
  EXPECT_EQ(engine.use(1), 0);
  EXPECT_EQ(engine.use(0), 0);
  engine.quit_flag = 1;  // the host is about to unload: mode 2 is refused, mode 1 is not
  EXPECT_NE(engine.use(2), 0);
  EXPECT_EQ(engine.use(1), 0);
  EXPECT_EQ(engine.use(0), 0);
  engine.quit_flag = 0;
}

TEST_F(KernelTest, TakingTheWorkspaceClearsAnErrorLeftFromAnEarlierRun) {
  ASSERT_EQ(engine.Compile(u"f(x) = x+1").compile_code, 0);
  void* fn = nullptr;
  double* params = nullptr;
  ASSERT_EQ(engine.get_for(u"f", 2, 0, nullptr, &fn, &params, nullptr), 1);
  // Stands for a watchdog that fires just too late. If the error stayed, the RealCal below would
  // return 0 instead of 2.
  engine.set_run_err(6, u"late watchdog", 0, 0, nullptr);  // after the run had ended
  ASSERT_EQ(engine.use(1), 0);
  EXPECT_EQ(engine.test_run_err(), 0);
  params[0] = 1;
  EXPECT_EQ(engine.real_cal(fn, params), 2.0L);
  EXPECT_EQ(engine.use(0), 0);
}

TEST_F(KernelTest, GetForStrGivesTheCallingModulesStringTable) {
  // A string's value is its position in the module's table: "one" is at 0 and, with its
  // terminating null, takes four places, so "two" starts at 4. Passing the literal or the number 4
  // therefore prints the same text, and both calls give 3.
  Outcome o = engine.Run(u"\"one\"; test::str(\"two\"); test::str(4)");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_EQ(o.values, (std::vector<double>{0, 3, 3}));
  EXPECT_EQ(o.output, u"twotwo");
  // The address of a local that is no module, so there is no table to give.
  EXPECT_EQ(engine.get_for_str(reinterpret_cast<void*>(&o), nullptr, nullptr, nullptr), 0);  // no module
}

TEST_F(KernelTest, TypeNamesLeadToTheDataExtensionsIds) {
  // Gives 0 for a name without an id, so the checks below need no null test. The cast is there
  // because ex_msg takes a non-const pointer.
  auto id = [&](const char16_t* name) {
    auto* p = static_cast<int32_t*>(engine.ex_msg(7, const_cast<char16_t*>(name), nullptr, nullptr));
    return p ? *p : 0;
  };
  EXPECT_NE(id(u"real_s"), 0);
  EXPECT_NE(id(u"real"), 0);
  EXPECT_NE(id(u"wchar_s"), 0);
  // Only that ids exist and differ is required; their actual numbers are left open.
  EXPECT_NE(id(u"real_s"), id(u"real"));
  EXPECT_EQ(id(u"nothing"), 0);
}

// The host's watchdog: another thread sets the error while a long loop runs.
TEST_F(KernelTest, SetRunErrFromAnotherThreadStopsALongLoop) {
  // The 1 stands before the endless call and the 2 after it, so the captured values show exactly
  // where the run stopped.
  ASSERT_EQ(engine.Compile(u"spin(: i) = while(1, i++); 1; spin(); 2").compile_code, 0);
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    // Gives exe time to get into the loop, since an error set before the run starts would be
    // cleared by it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (engine.test_run_err() == 0) engine.set_run_err(6, u"用户中断了Tavrix运行。", 0, 0, nullptr);
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  CapturedValues().clear();
  CapturedOutput().clear();
  int32_t r = engine.exe(engine.module_handle, nullptr, &CaptureReal, nullptr);
  // Must be set before the join, as the watchdog keeps sleeping until it sees it.
  done = true;
  watchdog.join();
  EXPECT_NE(r, 0);
  EXPECT_EQ(CapturedValues(), std::vector<double>{1});
  // The text given to set_run_err has to reach the user through the output.
  EXPECT_NE(CapturedOutput().find(u"用户中断了Tavrix运行。"), std::u16string::npos);
}

TEST_F(KernelTest, WatchdogStopsLoopsThatOnlyEverContinue) {
  // In each of these, continue cuts every pass short: in a loop's condition, or just before the
  // break that would end it. A check for errors made only at the end of a complete pass would
  // never be reached.
  for (const char16_t* source :
       {u"f(: i) = until(i++, continue()); f()", u"f(: i) = while(continue(), i++); f()",
        u"f(: i) = while(1, i++, continue(), break()); f()"}) {
    ASSERT_EQ(engine.Compile(source).compile_code, 0) << Narrow(source);
    // Started only after the ASSERT on the compile: leaving the test with an unjoined thread would
    // end the whole program. The join below also keeps its error from reaching the next source.
    std::thread watchdog([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      engine.set_run_err(6, u"stop", 0, 0, nullptr);
    });
    int32_t r = engine.exe(engine.module_handle, nullptr, &CaptureReal, nullptr);
    watchdog.join();
    EXPECT_NE(r, 0) << Narrow(source);
  }
}

TEST_F(KernelTest, WatchdogAlsoStopsAScriptLoopInsideAnExtensionCall) {
  // The loop runs in a script function that an extension calls back, so the stop has to get out of
  // the inner evaluation, through the extension and on to the module.
  ASSERT_EQ(engine.Compile(u"spin(x : i) = while(1, i++); test::call(@spin, 0); 3").compile_code, 0);
  std::thread watchdog([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine.set_run_err(6, u"stop", 0, 0, nullptr);
  });
  CapturedValues().clear();
  int32_t r = engine.exe(engine.module_handle, nullptr, &CaptureReal, nullptr);
  watchdog.join();
  EXPECT_NE(r, 0);
  // Neither the interrupted call nor the 3 after it may deliver a value.
  EXPECT_TRUE(CapturedValues().empty());
}

}  // namespace
}  // namespace enginetest
