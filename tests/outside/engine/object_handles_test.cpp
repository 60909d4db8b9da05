// The data extension's validated handles and the collection of unreachable objects.
#include <algorithm>
#include <bit>
#include <limits>

#include "tests/outside/engine/engine_harness.h"

namespace enginetest {
namespace {

// Calls the engine's object functions directly and checks which 64-bit patterns count as objects,
// what storage stands behind them and when it is given up. A handle has a slot in its low half and
// a generation in its high half, and it travels through scripts as the double with the same bits.
// SetUp fetches the functions by key and the type numbers by name; NewArray and TypeOf then wrap
// creation and validation for the tests. The later tests run scripts and use test::alive, or
// TypeOf itself, to see which objects a collection has freed.
class HandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    is_qn_data = engine.Key<TvxIsQnData>("IsQnData");
    reg = engine.Key<TvxRegQnDataType>("RegQnDataType");
    create = engine.Key<TvxNewQnData>("NewQnData");
    copy = engine.Key<TvxNewCopyQnData>("NewCopyQnData");
    del = engine.Key<TvxDelQnData>("DelQnData");
    record = engine.Key<TvxQnDataRecord>("QnDataRecord");
    // A fatal failure in SetUp keeps the test body from running, so no test calls through a null
    // pointer.
    ASSERT_TRUE(is_qn_data && reg && create && copy && del && record);
    // The reply is a pointer to the type number, not the number itself, and is read at once.
    real_s = *static_cast<int32_t*>(engine.ex_msg(7, const_cast<char16_t*>(u"real_s"), nullptr, nullptr));
    real = *static_cast<int32_t*>(engine.ex_msg(7, const_cast<char16_t*>(u"real"), nullptr, nullptr));
  }
  // Splits the handle into the two halves the engine function takes. The result is 0 for anything
  // that is not a live object.
  int32_t TypeOf(uint64_t h, int32_t* base = nullptr) {
    // Starts at -1 so that a base the engine never wrote cannot pass for a type number.
    int32_t b = -1;
    int32_t t = is_qn_data(static_cast<uint32_t>(h), static_cast<uint32_t>(h >> 32), &b);
    if (base) *base = b;
    return t;
  }
  // The item list is the type followed by the sizes, but the count passed is that of the sizes
  // alone: {2, 3} becomes the items real_s, 2, 3 with a count of 2.
  uint64_t NewArray(std::initializer_list<int64_t> sizes) {
    std::vector<int64_t> items{real_s};
    items.insert(items.end(), sizes);
    return static_cast<uint64_t>(create(static_cast<int32_t>(sizes.size()), items.data(), nullptr));
  }

  Engine engine;
  TvxIsQnData is_qn_data = nullptr;
  TvxRegQnDataType reg = nullptr;
  TvxNewQnData create = nullptr;
  TvxNewCopyQnData copy = nullptr;
  TvxDelQnData del = nullptr;
  TvxQnDataRecord record = nullptr;
  int32_t real_s = 0, real = 0;
};

TEST_F(HandleTest, ArraysHaveTheirHeaderAndZeroedRowMajorData) {
  uint64_t h = NewArray({2, 3});
  ASSERT_NE(static_cast<uint32_t>(h), 0u);
  // The generation stays below 2^20 and so fits the 20 mantissa bits of the high word. Sign and
  // exponent bits remain zero, which makes the handle a positive subnormal as a double.
  double as_real = std::bit_cast<double>(h);
  EXPECT_GT(as_real, 0.0);
  EXPECT_LT(as_real, std::numeric_limits<double>::min());  // a positive subnormal
  // Evaluation results are narrowed to double before their bits are read as a handle, so the trip
  // through long double must not change one bit.
  EXPECT_EQ(std::bit_cast<uint64_t>(static_cast<double>(static_cast<long double>(as_real))), h);
  int32_t base = 0;
  EXPECT_EQ(TypeOf(h, &base), real_s);
  EXPECT_EQ(base, real_s);
  auto* r = static_cast<TvxArrayRecord*>(record(static_cast<uint32_t>(h), static_cast<uint32_t>(h >> 32)));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->header[0], 4);
  // The element count is the product of the sizes, 2*3 = 6, and the sizes themselves follow it.
  EXPECT_EQ(r->header[1], 6);
  EXPECT_EQ(r->header[2], 2);
  EXPECT_EQ(r->header[3], 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r->data[i], 0.0);
  // Marks the last element before copying. The copy must show the 9 from storage of its own, hence
  // the check that the data pointers differ.
  r->data[5] = 9;
  uint64_t c = static_cast<uint64_t>(copy(0, reinterpret_cast<int64_t*>(&h), nullptr));
  auto* rc = static_cast<TvxArrayRecord*>(record(static_cast<uint32_t>(c), static_cast<uint32_t>(c >> 32)));
  ASSERT_NE(rc, nullptr);
  EXPECT_NE(rc->data, r->data);
  EXPECT_EQ(rc->data[5], 9);

  // For the type real the second item is not a size but the bit pattern of the number to hold.
  int64_t number_items[2] = {real, std::bit_cast<int64_t>(2.75)};
  uint64_t n = static_cast<uint64_t>(create(1, number_items, nullptr));
  EXPECT_EQ(TypeOf(n, &base), real);
  // The record of a single number is the double itself, without an array header.
  EXPECT_EQ(*static_cast<double*>(record(static_cast<uint32_t>(n), static_cast<uint32_t>(n >> 32))), 2.75);
}

TEST_F(HandleTest, UnfilledArraysHaveTheirHeaderAndTakeEveryElement) {
  const auto raw = engine.Key<TvxNewQnData>("NewQnDataRaw");
  ASSERT_TRUE(raw);
  const int64_t items[] = {real_s, 3, 4};
  const uint64_t h = static_cast<uint64_t>(raw(2, items, nullptr));
  ASSERT_NE(static_cast<uint32_t>(h), 0u);
  EXPECT_EQ(TypeOf(h), real_s);
  auto* r = static_cast<TvxArrayRecord*>(record(static_cast<uint32_t>(h), static_cast<uint32_t>(h >> 32)));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->header[0], 4);
  EXPECT_EQ(r->header[1], 12);
  EXPECT_EQ(r->header[2], 3);
  EXPECT_EQ(r->header[3], 4);
  // Elements are written before any is read, since nothing is promised about what an unfilled
  // array contains.
  for (int i = 0; i < 12; ++i) r->data[i] = i;
  EXPECT_EQ(r->data[11], 11);
  const int64_t bad[] = {real_s, -1};
  // A zero low half is the sign of failure, which is why the creation checks look only at that
  // half.
  EXPECT_EQ(static_cast<uint32_t>(raw(1, bad, nullptr)), 0u);
  const int64_t number[] = {real, std::bit_cast<int64_t>(1.5)};
  const uint64_t n = static_cast<uint64_t>(raw(1, number, nullptr));
  EXPECT_EQ(*static_cast<double*>(record(static_cast<uint32_t>(n), static_cast<uint32_t>(n >> 32))), 1.5);
}

TEST_F(HandleTest, ALargeArrayInTheMemoryOfAFreedOneIsZeroedOrCopied) {
  // 1000 x 1000 reals are 8 MB: their memory is kept once the array is
  // freed and the next array of that size gets it back.
  const auto raw = engine.Key<TvxNewQnData>("NewQnDataRaw");
  ASSERT_TRUE(raw);
  // Reads through the record without a null test, so it may be given only handles of live arrays.
  auto data_of = [&](uint64_t h) {
    return static_cast<TvxArrayRecord*>(record(static_cast<uint32_t>(h), static_cast<uint32_t>(h >> 32)))->data;
  };
  const int64_t items[] = {real_s, 1000, 1000};
  uint64_t filled = static_cast<uint64_t>(raw(2, items, nullptr));
  ASSERT_NE(static_cast<uint32_t>(filled), 0u);
  // A nonzero filling makes leftovers visible: if the next array skipped its zeroing, the count of
  // zeros below would fall short.
  std::fill(data_of(filled), data_of(filled) + 1000000, 7.0);
  ASSERT_EQ(del(static_cast<uint32_t>(filled), static_cast<uint32_t>(filled >> 32)), 0);  // 0: deleted

  const uint64_t zeroed = NewArray({1000, 1000});
  ASSERT_NE(static_cast<uint32_t>(zeroed), 0u);
  const double* z = data_of(zeroed);
  EXPECT_EQ(std::count(z, z + 1000000, 0.0), 1000000);

  filled = static_cast<uint64_t>(raw(2, items, nullptr));
  std::fill(data_of(filled), data_of(filled) + 1000000, 3.0);
  const uint64_t copied = static_cast<uint64_t>(copy(0, reinterpret_cast<int64_t*>(&filled), nullptr));
  ASSERT_NE(static_cast<uint32_t>(copied), 0u);
  const double* c = data_of(copied);
  EXPECT_EQ(std::count(c, c + 1000000, 3.0), 1000000);
}

TEST_F(HandleTest, RefusesBadShapesAndTypes) {
  const std::vector<std::vector<int64_t>> bad = {
      {real_s},                                                     // no dimension
      {real_s, -1},                                                 // negative size
      {real_s, 1LL << 40},                                          // size beyond int
      {real_s, 1 << 20, 1 << 20},                                   // too many elements
      {real_s, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // 17 dimensions
      {999, 3},                                                     // unknown type
      {0, 3},
  };
  for (const auto& items : bad) {
    // The count leaves out the type item, so a list holding only real_s asks for 0 dimensions.
    int64_t h = create(static_cast<int32_t>(items.size()) - 1, items.data(), nullptr);
    EXPECT_EQ(static_cast<uint32_t>(h), 0u) << items.size();
  }
  EXPECT_EQ(create(1, nullptr, nullptr), 0);
}

TEST_F(HandleTest, StaleForgedAndPlainNumbersAreNotObjects) {
  uint64_t h = NewArray({4});
  ASSERT_NE(TypeOf(h), 0);
  // Each pattern breaks one part of the handle, or is an ordinary number a script might hold. Bit
  // 20 of the high half, for instance, already belongs to the exponent of the double.
  const uint64_t forged[] = {
      h + 1,                                          // a slot never used
      h ^ (uint64_t{1} << 32),                        // another generation
      h & 0xffffffffu,                                // generation 0: the shape of a function handle
      (uint64_t{1} << 20) << 32 | (h & 0xffffffffu),  // generation out of range
      std::bit_cast<uint64_t>(1.0),
      std::bit_cast<uint64_t>(-0.0),
      0,
      std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN()),
      0xffffffffffffffffULL,
  };
  for (uint64_t f : forged) {
    EXPECT_EQ(TypeOf(f), 0) << std::hex << f;
    // Every entry point has to validate for itself; a check in the type query alone would not
    // protect record or copy.
    EXPECT_EQ(record(static_cast<uint32_t>(f), static_cast<uint32_t>(f >> 32)), nullptr);
    EXPECT_EQ(copy(0, reinterpret_cast<const int64_t*>(&f), nullptr), 0);
  }
  EXPECT_EQ(del(static_cast<uint32_t>(h), static_cast<uint32_t>(h >> 32)), 0);
  EXPECT_EQ(TypeOf(h), 0);  // stale now
  // The freed slot is taken again, so only the changed generation tells the old handle from the
  // new object.
  uint64_t reused = NewArray({4});
  EXPECT_EQ(static_cast<uint32_t>(reused), static_cast<uint32_t>(h));  // same slot, new generation
  EXPECT_NE(reused, h);
  EXPECT_EQ(TypeOf(h), 0);
  // Deleting through the stale handle must fail and leave the slot's new owner alive.
  EXPECT_NE(del(static_cast<uint32_t>(h), static_cast<uint32_t>(h >> 32)), 0);
  EXPECT_NE(TypeOf(reused), 0);
}

TEST_F(HandleTest, DerivedTypesKeepTheirBaseAndCanBeRemoved) {
  int32_t derived = reg(2, &real_s, nullptr, nullptr, nullptr);
  ASSERT_NE(derived, 0);
  EXPECT_NE(derived, real_s);
  // The base of a type derived twice is the root real_s, not its direct parent.
  int32_t grand = reg(2, &derived, nullptr, nullptr, nullptr);
  int64_t items[2] = {grand, 5};
  uint64_t h = static_cast<uint64_t>(create(1, items, nullptr));
  int32_t base = 0;
  EXPECT_EQ(TypeOf(h, &base), grand);
  EXPECT_EQ(base, real_s);
  int32_t unknown = 12345;
  EXPECT_EQ(reg(2, &unknown, nullptr, nullptr, nullptr), 0);
  // Mode 0 removes a type and returns its number on success, while mode 2 above derives a new one
  // from the type pointed to.
  EXPECT_EQ(reg(0, &derived, nullptr, nullptr, nullptr), derived);
  items[0] = derived;
  EXPECT_EQ(static_cast<uint32_t>(create(1, items, nullptr)), 0u);  // removed types make nothing
  EXPECT_EQ(reg(0, &real_s, nullptr, nullptr, nullptr), 0);         // base types stay
}

TEST_F(HandleTest, UnreachableObjectsAreFreedBetweenStatements) {
  // Each function ends in ", 0" so that its vector is not also the statement's value. Vectors are
  // numbered in order of creation: 0 is held by a static, 1 by nothing, 2 by a common, and only
  // number 1 may be gone.
  Outcome o = engine.Run(
      u"keep(: static v) = v = test::vec(3), 0; temp() = test::vec(3), 0; share(: : : common c) = c = "
      u"test::vec(1), 0;"
      u"keep(); temp(); share(); test::alive(0); test::alive(1); test::alive(2)");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_EQ(o.values, (std::vector<double>{0, 0, 0, 1, 0, 1}));
}

TEST_F(HandleTest, ARecompiledModuleLetsGoOfTheObjectsItsStaticsHeld) {
  ASSERT_EQ(engine.Run(u"keep(: static v) = v = test::vec(3), 0; keep(); test::alive(0)").values,
            (std::vector<double>{0, 1}));
  // The new source has no keep, so its static is gone and vector 0 with it. The 0 also shows that
  // the extension still remembers the vector, as an unknown number would give -1.
  EXPECT_EQ(engine.Run(u"test::alive(0)").values, std::vector<double>{0});
}

TEST_F(HandleTest, LoopsCollectButKeepVariablesAndTemporaries) {
  // In f, vector 1 is the first one b held, long since replaced, so the value is 4 + 2 + 10*0 = 6;
  // without collection inside the loop it would be 16. In g the vector of 3 exists only as an
  // argument already evaluated while the loop runs.
  Outcome o = engine.Run(
      u"f(: i, a, b) = a = test::vec(4), while(i < 20000, b = test::vec(2), i++),"
      u"  test::len(a) + test::len(b) + 10*test::alive(1);"
      u"g(: i) = test::len(test::vec(3), while(i < 20000, test::vec(1), i++));"
      u"f(); g()");
  ASSERT_EQ(o.compile_code, 0);
  EXPECT_EQ(o.run_result, 0) << Narrow(o.output);
  EXPECT_EQ(o.values, (std::vector<double>{6, 3}));
}

TEST_F(HandleTest, NoCollectionWhileAnExtensionCallIsOnTheStack) {
  // The loop inside spin runs under test::call: its back-edges must not free
  // the vector that only the extension's argument holds.
  Outcome o = engine.Run(
      u"spin(x : i) = while(i < 20000, test::vec(1), i++), test::len(x);"
      u"test::call(@spin, test::vec(5))");
  ASSERT_EQ(o.compile_code, 0);
  // test::len gives -1 for a handle that is no longer an object, so 5 proves the argument survived
  // the loop.
  EXPECT_EQ(o.values, std::vector<double>{5});
}

TEST_F(HandleTest, ReleasingTheWorkspaceCollectsWhatEvaluationsOutsideARunLeft) {
  // A plot timer evaluates functions between runs: tick() keeps one vector in
  // its own parameter and returns another that nothing keeps.
  ASSERT_EQ(engine.Compile(u"tick(x) = x = test::vec(2), test::vec(4)").compile_code, 0);
  void* fn = nullptr;
  double* params = nullptr;
  // Looks the function up by name and receives its parameter vector, through which the test later
  // finds the handle tick stored in x.
  ASSERT_EQ(engine.get_for(u"tick", 2, 0, nullptr, &fn, &params, nullptr), 1);
  ASSERT_EQ(engine.use(1), 0);
  uint64_t garbage = std::bit_cast<uint64_t>(static_cast<double>(engine.real_cal(fn, params)));
  uint64_t kept = std::bit_cast<uint64_t>(params[0]);
  ASSERT_NE(TypeOf(garbage), 0);
  ASSERT_NE(TypeOf(kept), 0);
  // Giving the workspace back is what triggers the collection; both vectors were still objects
  // just before.
  ASSERT_EQ(engine.use(0), 0);
  EXPECT_EQ(TypeOf(garbage), 0);
  EXPECT_NE(TypeOf(kept), 0);  // reachable from the function's parameter vector
}

}  // namespace
}  // namespace enginetest
