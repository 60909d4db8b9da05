// A small extension library for the engine tests: registers functions,
// constants and an object type the way the real extension libraries do.
#include <dlfcn.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "outside/engine/abi.h"

// Adds the test:: functions, two constants and a vector type to the engine that loads it, so that
// scripts can reach native code. QnDll32W is the entry point: it fills the file's globals with the
// engine's functions, registers the type and then the function table, and undoes the registrations
// on unloading. A registered function receives the index of its last argument, the argument array
// and the caller. Objects arrive as doubles whose bits are a handle, which ArrayOf validates
// before any storage is touched. Operators on vectors reach VecCallback, selected by a code.
#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

typedef TvxTestRunErr TestRunErrFn;
typedef TvxSetRunErr SetRunErrFn;
typedef TvxSetFunction SetFunctionFn;
typedef TvxSetConst SetConstFn;
typedef TvxDeleteConstOrFunction DeleteFn;
typedef TvxGetFor GetForFn;
typedef TvxRealCal RealCalFn;
typedef TvxGetForStr GetForStrFn;
typedef TvxSearchKey SearchKeyFn;
typedef TvxExMsgWithTavrix ExMsgFn;

// Filled by position in QnDll32W, so the order of the fields and the order of the Bind calls there
// must change together.
struct Kernel {
  TestRunErrFn test_run_err;
  SetRunErrFn set_run_err;
  SetFunctionFn set_function;
  SetConstFn set_const;
  DeleteFn delete_entry;
  GetForFn get_for;
  RealCalFn real_cal;
  GetForStrFn get_for_str;
  SearchKeyFn search_key;
  ExMsgFn ex_msg;
} k;

// These three are found through SearchKey instead of dlsym, and loading is refused when one is
// missing.
TvxIsQnData is_qn_data;
TvxNewQnData new_qn_data;
TvxQnDataRecord record_of;
int32_t g_real_s = 0;
// 0 means that no type is registered; unloading tests this before it removes the type.
int32_t g_vec_type = 0;
// Holding a handle here does not keep its vector alive, which is what lets test::alive observe a
// collection.
std::vector<uint64_t> g_made;  // every vector test::vec made, in order

// Keeps the first error: when one is pending, the new one is dropped. It does not leave the
// calling function, so each caller still returns a value itself.
void Fail(const char16_t* name, int32_t code, void* caller) {
  if (!k.test_run_err()) k.set_run_err(2, name, code, 0, caller);
}

void Print(const std::u16string& s) {
  // Looks the sink up anew for each text, and the text is dropped when there is none. The second
  // argument is the length of the key.
  auto sink = reinterpret_cast<TvxMessageSink>(k.search_key("QnMessage", 9, TVX_KEY_SINK));
  if (sink) sink(s.c_str());
}

// Accepts by base type, so vectors of the derived type and plain real_s arrays both pass. Numbers
// and stale handles give null.
TvxArrayRecord* ArrayOf(double h) {
  uint64_t b = std::bit_cast<uint64_t>(h);
  int32_t base = 0;
  if (!is_qn_data(static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32), &base) || base != g_real_s)
    return nullptr;
  return static_cast<TvxArrayRecord*>(record_of(static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)));
}

double NewVector(int64_t n) {
  int64_t items[2] = {g_vec_type, n};
  int64_t h = new_qn_data(1, items, nullptr);
  return std::bit_cast<double>(h);
}

// test::sum(...): the sum of any number of arguments.
double Sum(int32_t m, double* xx, void*) {
  double s = 0;
  // m is the last index, not a count. test::sum(1,2,3) has m = 2, and test::sum() has m = -1, so
  // the loop is skipped and the sum is 0.
  for (int32_t i = 0; i <= m; ++i) s += xx[i];
  return s;
}

// test::twice(&v): doubles its argument in place.
double Twice(int32_t, double* xx, void*) { return xx[0] *= 2; }

// test::call(@f, x...): evaluates a script function through its handle.
double Call(int32_t m, double* xx, void* caller) {
  // With an error already pending the script function is not entered at all.
  if (k.test_run_err()) return 0;
  void* fn = nullptr;
  double* params = nullptr;
  int32_t code = 0;
  // A function value carries its handle in the low 32 bits.
  uint32_t handle = static_cast<uint32_t>(std::bit_cast<uint64_t>(xx[0]));
  if (!k.get_for(nullptr, 2, handle, nullptr, &fn, &params, &code)) {
    Fail(u"test::call", 1, caller);
    return 0;
  }
  // The first argument is the function itself, so a call with last index m passes m values, whose
  // last index is m - 1. For test::call(@sq, 7) m is 1 and the function must report 0.
  if (code != m - 1) {
    Fail(u"test::call", 2, caller);
    return 0;
  }
  // Shifts the arguments down by one, past the function handle, into the callee's own parameter
  // vector.
  for (int32_t i = 1; i <= m; ++i) params[i - 1] = xx[i];
  return static_cast<double>(k.real_cal(fn, params));
}

// test::fail(code): reports a run error of level 2.
double FailWith(int32_t, double* xx, void* caller) {
  Fail(u"test::fail", static_cast<int32_t>(xx[0]), caller);
  return 0;
}

// test::str(s): the length of a string argument, checked against the caller's string table.
double Str(int32_t, double* xx, void* caller) {
  char16_t* buf = nullptr;
  // Begins as an empty range, so no index is accepted unless the engine supplies real bounds.
  int32_t lo = 0, hi = -1;
  if (!k.get_for_str(caller, &buf, &lo, &hi) || xx[0] < lo || xx[0] > hi) {
    Fail(u"test::str", 1, caller);
    return 0;
  }
  // Strings lie one after another in the table, and this one ends at its terminator.
  std::u16string s(buf + static_cast<int32_t>(xx[0]));
  Print(s);
  return static_cast<double>(s.size());
}

// test::vec(n): a new vector object of n zeros.
double Vec(int32_t, double* xx, void* caller) {
  double h = NewVector(static_cast<int64_t>(xx[0]));
  // Zero bits mean that no object was made. The run error is raised and nothing is recorded, so
  // failed calls do not shift the numbers test::alive uses.
  if (std::bit_cast<uint64_t>(h) == 0) {
    Fail(u"test::vec", 1, caller);
    return 0;
  }
  k.ex_msg(TVX_MSG_CREATED, caller, nullptr, nullptr);
  g_made.push_back(std::bit_cast<uint64_t>(h));
  return h;
}

// test::alive(k): 1 while the k-th vector test::vec made is still an object.
double Alive(int32_t, double* xx, void*) {
  size_t i = static_cast<size_t>(xx[0]);
  // -1 stands for a number no vector ever had, which keeps 0 free to mean made and since freed.
  if (xx[0] < 0 || i >= g_made.size()) return -1;
  uint64_t h = g_made[i];
  int32_t base = 0;
  return is_qn_data(static_cast<uint32_t>(h), static_cast<uint32_t>(h >> 32), &base) ? 1 : 0;
}

// test::len(v, ...): the element count of the array v, -1 for anything else.
double Len(int32_t, double* xx, void*) {
  // Only the first argument is looked at. Further ones are merely evaluated, which lets a script
  // run a loop while the first one waits.
  TvxArrayRecord* r = ArrayOf(xx[0]);
  return r ? r->header[1] : -1;
}

// The vector type's callback: + element by element, - * / traced, ^ a number, [i] and [] read and write,
// information text.
int32_t VecCallback(int32_t m, double* xx, void* caller, double* result, void*, int32_t code) {
  // Throughout the callback a return of 1 goes with a newly made vector in *result, as for + and
  // ^. A number or an operand handed back returns 0.
  if (code == 31) {
    Print(u"<vector>");
    *result = xx[0];
    return 0;
  }
  if (code == 4) {
    TvxArrayRecord* a = ArrayOf(xx[0]);
    TvxArrayRecord* b = ArrayOf(xx[1]);
    // Both operands must be arrays of equal length, so adding a number to a vector is a run error.
    if (!a || !b || a->header[1] != b->header[1]) {
      Fail(u"test::+", 1, caller);
      return 0;
    }
    double h = NewVector(a->header[1]);
    TvxArrayRecord* r = ArrayOf(h);
    for (int32_t i = 0; i < a->header[1]; ++i) r->data[i] = a->data[i] + b->data[i];
    *result = h;
    return 1;
  }
  // - * /: writes which operand is the vector and which the number, in
  // their order ("<6:v,3>" for v*3); the value is the number.
  if (code >= 5 && code <= 7) {
    auto side = [](double x) {
      if (ArrayOf(x)) return std::u16string(u"v");
      std::u16string text;
      for (char c : std::to_string(x)) text += static_cast<char16_t>(c);
      return text;
    };
    // The operator code becomes one digit, which works because only 5 to 7 get here.
    Print(u"<" + std::u16string(1, static_cast<char16_t>(u'0' + code)) + u":" + side(xx[0]) + u"," +
          side(xx[1]) + u">");
    *result = ArrayOf(xx[0]) ? xx[1] : xx[0];
    return 0;
  }
  // v ^ x: every element to the power x.
  if (code == 8) {
    TvxArrayRecord* a = ArrayOf(xx[0]);
    // The exponent has to be a number; a vector there is refused just like a base that is none.
    if (!a || ArrayOf(xx[1])) {
      Fail(u"test::^", 1, caller);
      return 0;
    }
    double h = NewVector(a->header[1]);
    TvxArrayRecord* r = ArrayOf(h);
    for (int32_t i = 0; i < a->header[1]; ++i) r->data[i] = std::pow(a->data[i], xx[1]);
    *result = h;
    return 1;
  }
  // v[] reads the element count; v[] = x sets every element to x.
  if ((code == 33 && m == 0) || (code == 32 && m == 1)) {
    TvxArrayRecord* a = ArrayOf(xx[0]);
    if (!a) {
      Fail(code == 33 ? u"test::oget" : u"test::oset", 2, caller);
      return 0;
    }
    if (code == 32) {
      for (int32_t i = 0; i < a->header[1]; ++i) a->data[i] = xx[1];
      *result = xx[0];
    } else {
      *result = a->header[1];
    }
    return 0;
  }
  if (code == 32 || code == 33) {
    TvxArrayRecord* a = ArrayOf(xx[0]);
    // Empty brackets were dealt with above. Reading passes vector and index, so m is 1; writing
    // adds the new value, so m is 2.
    int32_t want = code == 33 ? 1 : 2;
    // m is tested before xx[1] is used, and the bounds are tested on the double before it is
    // truncated: -0.5 is refused and 1.9 means element 1.
    if (!a || m != want || xx[1] < 0 || xx[1] >= a->header[1]) {
      Fail(code == 33 ? u"test::oget" : u"test::oset", 1, caller);
      return 0;
    }
    int32_t i = static_cast<int32_t>(xx[1]);
    if (code == 32) {
      a->data[i] = xx[2];
      *result = xx[0];
    } else {
      *result = a->data[i];
    }
    return 0;
  }
  // A code without a branch above is reported as the error's own code, which shows which operation
  // was asked for.
  Fail(u"test::operator", code, caller);
  return 0;
}

struct Entry {
  const char16_t* name;
  void* fn;
  // -2 admits any number of arguments and 0 exactly one, so test::twice(1, 2) fails to compile.
  int32_t arg_code;
};
// Loading and unloading both walk this table, so a function added here is also removed again.
const Entry kFunctions[] = {
    {u"test::sum", reinterpret_cast<void*>(&Sum), -2},
    {u"test::twice", reinterpret_cast<void*>(&Twice), 0},
    {u"test::call", reinterpret_cast<void*>(&Call), -2},
    {u"test::fail", reinterpret_cast<void*>(&FailWith), 0},
    {u"test::str", reinterpret_cast<void*>(&Str), 0},
    {u"test::vec", reinterpret_cast<void*>(&Vec), 0},
    {u"test::len", reinterpret_cast<void*>(&Len), -2},
    {u"test::alive", reinterpret_cast<void*>(&Alive), 0},
};
// Registered by address, so both constants have static storage and outlive the loading call.
const double kRealConst = 2.5;
const int64_t kIntConst = 7;

template <typename T>
T Bind(void* engine, const char* name) {
  return reinterpret_cast<T>(dlsym(engine, name));
}

}  // namespace

TEST_EXPORT int32_t QnDll32W(void* engine, int32_t flag, const char16_t*) {
  // Only the low byte of the flag decides: zero unloads, anything else loads.
  if ((flag & 0xff) == 0) {
    for (const Entry& e : kFunctions) k.delete_entry(TVX_KIND_FUNCTION, e.name);
    k.delete_entry(TVX_KIND_REAL_CONST, u"test::k");
    k.delete_entry(TVX_KIND_INT_CONST, u"test::n");
    auto reg = reinterpret_cast<TvxRegQnDataType>(k.search_key("RegQnDataType", 13, TVX_KEY_ENTRY));
    // Mode 0 removes the type registered on loading, whose callback lies in this library.
    if (reg && g_vec_type) reg(0, &g_vec_type, nullptr, nullptr, nullptr);
    return 1;
  }
  // Handles from an earlier load are forgotten, so test::alive counts from 0 again.
  g_made.clear();
  k = {Bind<TestRunErrFn>(engine, "TestRunErr"),
       Bind<SetRunErrFn>(engine, "SetRunErr"),
       Bind<SetFunctionFn>(engine, "SetFunction"),
       Bind<SetConstFn>(engine, "SetConst"),
       Bind<DeleteFn>(engine, "DeleteConstOrFunction"),
       Bind<GetForFn>(engine, "GetFor"),
       Bind<RealCalFn>(engine, "RealCal"),
       Bind<GetForStrFn>(engine, "GetForStr"),
       Bind<SearchKeyFn>(engine, "SearchKey"),
       Bind<ExMsgFn>(engine, "ExMsgWithTavrix")};
  is_qn_data = reinterpret_cast<TvxIsQnData>(k.search_key("IsQnData", 8, TVX_KEY_ENTRY));
  new_qn_data = reinterpret_cast<TvxNewQnData>(k.search_key("NewQnData", 9, TVX_KEY_ENTRY));
  record_of = reinterpret_cast<TvxQnDataRecord>(k.search_key("QnDataRecord", 12, TVX_KEY_ENTRY));
  auto reg = reinterpret_cast<TvxRegQnDataType>(k.search_key("RegQnDataType", 13, TVX_KEY_ENTRY));
  if (!is_qn_data || !new_qn_data || !record_of || !reg) return 0;
  auto* real_s =
      static_cast<int32_t*>(k.ex_msg(TVX_MSG_TYPE_ID, const_cast<char16_t*>(u"real_s"), nullptr, nullptr));
  if (!real_s) return 0;
  g_real_s = *real_s;
  // Deriving from real_s gives vectors the ordinary array layout and the base that ArrayOf checks,
  // while operators go to the callback.
  g_vec_type = reg(2, real_s, nullptr, nullptr, &VecCallback);
  if (!g_vec_type) return 0;
  // Functions are registered last, when the type and the looked-up entries are in place, so no
  // script can reach test::vec before it can work.
  for (const Entry& e : kFunctions) k.set_function(TVX_KIND_FUNCTION, e.name, e.fn, e.arg_code);
  k.set_const(TVX_KIND_REAL_CONST, u"test::k", &kRealConst);
  k.set_const(TVX_KIND_INT_CONST, u"test::n", &kIntConst);
  return 1;
}
