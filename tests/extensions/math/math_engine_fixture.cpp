/*
 * Builds an engine whose message boxes are recorded instead of shown and gives scripts the t::
 * functions for making and inspecting objects. The constructor sets up the recorder, the data
 * extension's entry points and the helpers, and only then may a test call MathEntry to load the
 * library. Value and Error run a module and check how it ended, and Pending reads the error the
 * engine holds. The entry points and the box list are global, because the callbacks are plain
 * functions without access to the fixture.
 */
#include "tests/extensions/math/math_engine_fixture.h"

#include <bit>
#include <ostream>

#include "extensions/common/message_box_hook.h"
#include "extensions/math/math_library.h"

namespace mathtest {
namespace {

// Set by each fixture's constructor, so they belong to the engine built last.
TvxNewQnData g_new;
TvxQnDataRecord g_record;
TvxIsQnData g_is;

int32_t RecordBox(const char16_t* text, const char16_t* caption, int32_t style) {
  Boxes().push_back({text, caption, style});
  return 1;
}

// An object travels through scripts as a real whose 64 bits are its handle. The data extension
// takes them as two halves, low one first.
uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

// t::arr(type, n, size1 .. sizen [, values...]): an array object of that type;
// the values fill it in row-major order (all of them or none).
double MakeArray(int32_t m, double* xx, void*) {
  const int32_t dims = static_cast<int32_t>(xx[1]);
  // The first item is the type and the sizes follow, so n may be at most TVX_MAX_DIMS.
  int64_t items[TVX_MAX_DIMS + 1] = {static_cast<int64_t>(xx[0])};
  int64_t count = 1;
  // The assignment happens first, then the product: sizes 2 and 3 are stored and count becomes 6.
  for (int32_t d = 1; d <= dims; ++d) count *= items[d] = static_cast<int64_t>(xx[1 + d]);
  const double h = std::bit_cast<double>(g_new(dims, items, nullptr));
  // m is the index of the last argument, not the count. For t::arr(type, 2, 1, 1, 3) it is 4,
  // which leaves 4 - 1 - 2 = 1 value for the single element.
  const int32_t given = m - 1 - dims;
  auto* r = static_cast<TvxArrayRecord*>(g_record(static_cast<uint32_t>(Bits(h)), Bits(h) >> 32));
  if (r && given == count)
    for (int64_t i = 0; i < count; ++i) r->data[i] = xx[2 + dims + i];
  return h;
}

// t::num(type, x): a boxed number of that type holding x.
double MakeNumber(int32_t, double* xx, void*) {
  // The second item carries the bits of x, not x converted to an integer, so fractions survive.
  const int64_t items[2] = {static_cast<int64_t>(xx[0]), std::bit_cast<int64_t>(xx[1])};
  return std::bit_cast<double>(g_new(1, items, nullptr));
}

// t::type(h): own type id, 0 for anything that is no object.
double TypeOf(int32_t, double* xx, void*) {
  int32_t base = 0;
  return g_is(static_cast<uint32_t>(Bits(xx[0])), Bits(xx[0]) >> 32, &base);
}

// t::size(h, d): size d counted from 1 (0 = the dimension count, -1 = the
// element count).
double SizeOf(int32_t, double* xx, void*) {
  auto* r = static_cast<TvxArrayRecord*>(g_record(static_cast<uint32_t>(Bits(xx[0])), Bits(xx[0]) >> 32));
  // No size, count or dimension number can be negative, so -100 is unmistakable.
  if (!r) return -100;
  const int32_t d = static_cast<int32_t>(xx[1]);
  // header[0] counts the header's own entries: itself, the element count and the sizes. A 2 x 3
  // array has {4, 6, 2, 3}, hence 4 - 2 dimensions.
  if (d == 0) return r->header[0] - 2;
  if (d == -1) return r->header[1];
  return r->header[1 + d];
}

// t::at(h, k): element k of an array in row-major order, or the value of a
// boxed number (k ignored).
double At(int32_t, double* xx, void*) {
  int32_t base = 0;
  g_is(static_cast<uint32_t>(Bits(xx[0])), Bits(xx[0]) >> 32, &base);
  void* r = g_record(static_cast<uint32_t>(Bits(xx[0])), Bits(xx[0]) >> 32);
  if (!r) return -100;
  // Base 2 marks a boxed number, whose record is the double itself with no header before it.
  if (base == 2) return *static_cast<double*>(r);
  return static_cast<TvxArrayRecord*>(r)->data[static_cast<int64_t>(xx[1])];
}

}  // namespace

std::vector<Box>& Boxes() {
  static std::vector<Box> boxes;
  return boxes;
}

void PrintTo(const ErrorSeen& e, std::ostream* os) {
  *os << "level " << e.level << " " << enginetest::Narrow(e.name) << " code " << e.code;
}

MathEngineTest::MathEngineTest() {
  // The list outlives the fixture, so boxes of an earlier test must go first.
  Boxes().clear();
  engine.insert_key(numora::ext::kMessageBoxKey, numora::ext::kMessageBoxKeyLength, TVX_KEY_ENTRY,
                    reinterpret_cast<void*>(&RecordBox), 0, nullptr);
  g_new = engine.Key<TvxNewQnData>("NewQnData");
  g_record = engine.Key<TvxQnDataRecord>("QnDataRecord");
  g_is = engine.Key<TvxIsQnData>("IsQnData");
  const struct {
    const char16_t* name;
    TvxFunction fn;
    int32_t code;
  } helpers[] = {{u"t::arr", &MakeArray, -2},
                 {u"t::num", &MakeNumber, 1},
                 {u"t::type", &TypeOf, 0},
                 {u"t::size", &SizeOf, 1},
                 {u"t::at", &At, 1}};
  for (const auto& h : helpers)
    EXPECT_EQ(engine.set_function(5, h.name, reinterpret_cast<void*>(h.fn), h.code), 0);
}

MathEngineTest::~MathEngineTest() {
  // Runs while the engine member still exists, and does nothing if the test has already unloaded
  // or the load failed.
  if (math_loaded_) MathEntry(0);
}

int32_t MathEngineTest::MathEntry(int32_t flag) {
  const int32_t r = numora::math::Library().Entry(engine.kernel_handle(), flag, nullptr);
  // Only the low byte decides, so 0x100 counts as an unload.
  math_loaded_ = (flag & 0xff) != 0 && r == 1;
  return r;
}

double MathEngineTest::Value(const std::u16string& source) {
  enginetest::Outcome o = engine.Run(source);
  EXPECT_EQ(o.compile_code, 0) << enginetest::Narrow(source);
  EXPECT_EQ(o.run_result, 0) << enginetest::Narrow(source) << enginetest::Narrow(o.output);
  return o.values.empty() ? -999 : o.values.back();
}

ErrorSeen MathEngineTest::Error(const std::u16string& source) {
  enginetest::Outcome o = engine.Run(source);
  EXPECT_EQ(o.compile_code, 0) << enginetest::Narrow(source);
  EXPECT_EQ(o.run_result, 1) << enginetest::Narrow(source);
  return Pending();
}

ErrorSeen MathEngineTest::Pending() {
  ErrorSeen e;
  const char16_t* name = nullptr;
  e.level = engine.get_run_err(&name, &e.code);
  if (e.level != 0 && name) e.name = name;
  // The code is cleared so that "no error" compares equal to a default ErrorSeen.
  if (e.level == 0) e.code = 0;
  return e;
}

double MathEngineTest::ArrayType() { return Value(u"math::array;"); }
double MathEngineTest::MatrixType() { return Value(u"math::matrix;"); }
double MathEngineTest::NumberType() { return Value(u"math::rn;"); }

}  // namespace mathtest
