/*
 * Runs a script body as main and copies what it returns into a global Kept, which Result hands to
 * the test. The copy is taken by tt::keep while the script is still running, so the test never
 * touches the engine's objects. SetUp must load the library before it reads the type ids, since
 * these are constants the library registers.
 */
#include "tests/extensions/math/math_function_fixture.h"

#include <bit>
#include <cstdio>

namespace mathtest {
namespace {

TvxIsQnData g_is = nullptr;
TvxQnDataRecord g_record = nullptr;
Kept g_kept;

uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

double Keep(int32_t, double* xx, void*) {
  // Starts from an empty record, so no field of an earlier object remains.
  g_kept = {};
  const uint64_t b = Bits(xx[0]);
  int32_t base = 0;
  const int32_t own = g_is(static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32), &base);
  if (own == 0) {
    g_kept.value = xx[0];
    return 0;
  }
  g_kept.object = true;
  g_kept.type = own;
  void* record = g_record(static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32));
  if (base == 2) {
    g_kept.values = {*static_cast<double*>(record)};
    return 0;
  }
  const auto* r = static_cast<TvxArrayRecord*>(record);
  // For a 2 x 3 array the header is {4, 6, 2, 3}: entries 2 and 3 are the sizes, and entry 1 is
  // the element count used below.
  g_kept.sizes.assign(r->header + 2, r->header + r->header[0]);
  g_kept.values.assign(r->data, r->data + r->header[1]);
  return 0;
}

}  // namespace

std::u16string Num(double x) {
  char text[40];
  // 17 digits bring back the same double when the text is read again.
  std::snprintf(text, sizeof text, "%.17g", x);
  const std::string s = text;
  return std::u16string(s.begin(), s.end());
}

void MathFunctionTest::SetUp() {
  ASSERT_EQ(MathEntry(1), 1);
  g_is = engine.Key<TvxIsQnData>("IsQnData");
  g_record = engine.Key<TvxQnDataRecord>("QnDataRecord");
  ASSERT_EQ(engine.set_function(5, u"tt::keep", reinterpret_cast<void*>(&Keep), 0), 0);
  array_ = ArrayType();
  matrix_ = MatrixType();
  number_ = NumberType();
}

std::u16string MathFunctionTest::Script(const std::u16string& body, const std::u16string& definitions) {
  return definitions + u"main(: A, B, C, D, E, H, M, N, X, Y, Z) = " + body + u";\ntt::keep(main());";
}

Kept MathFunctionTest::Result(const std::u16string& body, const std::u16string& definitions) {
  // If the run stops before tt::keep, the test sees an empty Kept and not the previous result.
  g_kept = {};
  Value(Script(body, definitions));
  return g_kept;
}

ErrorSeen MathFunctionTest::Failure(const std::u16string& body, const std::u16string& definitions) {
  return Error(Script(body, definitions));
}

void MathFunctionTest::ExpectRefused(const Refusal& c, const std::u16string& operands,
                                     const std::u16string& definitions) {
  SCOPED_TRACE(enginetest::Narrow(c.call));
  EXPECT_EQ(Failure(operands + c.call, definitions), c.error);
}

std::u16string MathFunctionTest::Output(const std::u16string& body) {
  // Calls Run directly, as Value would fail the test on a run error.
  return engine.Run(Script(body)).output;
}

}  // namespace mathtest
