// The math library's pieces that need no engine: checked index conversion,
// element counts, the element-access decisions and the arithmetic kernels.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "extensions/math/array_kernels.h"
#include "extensions/math/array_printing.h"
#include "extensions/math/element_access.h"
#include "extensions/math/extended_sum.h"
#include "extensions/math/index_checks.h"
#include "extensions/math/object_limits.h"

namespace numora::math {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The extended sum taken side by side gives, bit for bit, what adding one
// element after the other in one 80-bit accumulator gives: on data that stay
// in one binade for long runs, that cross binades and zero, that are full of
// ties (elements an odd number of half-units of the accumulator's last
// place), that span many magnitudes, and that hold infinities and NaN.
TEST(ExtendedSum, EqualsAddingOneElementAfterTheOther) {
  std::mt19937_64 gen(20261217);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int64_t> odd_units(-(int64_t{1} << 40), int64_t{1} << 40);
  std::uniform_int_distribution<int> exponent(-70, 70);
  struct Case {
    std::string what;
    std::vector<double> x;
  };
  std::vector<Case> cases;
  const auto make = [&](const std::string& what, int64_t n, auto value) {
    Case c{what, std::vector<double>(static_cast<size_t>(n))};
    for (int64_t i = 0; i < n; ++i) c.x[i] = value(i);
    cases.push_back(std::move(c));
  };
  make("uniform in [-1, 1)", 1'000'000, [&](int64_t) { return unit(gen); });
  make("uniform in [0, 1): through the binades upwards", 1'000'000,
       [&](int64_t) { return unit(gen) / 2 + 0.5; });
  make("integers", 200'000, [&](int64_t i) { return static_cast<double>(i % 1000 - 400); });
  // Start near 600 (units of 2^-54), then odd multiples of 2^-55 and 2^-56:
  // every other element is a tie.
  make("ties", 400'000, [&](int64_t i) {
    if (i == 0) return 600.0;
    return std::ldexp(static_cast<double>(odd_units(gen) | 1), i % 2 == 0 ? -95 : -96) +
           (i % 3 == 0 ? 0.125 : 0);
  });
  make("ties around the binade's lower end", 300'000, [&](int64_t i) {
    if (i == 0) return 512.0 + 0x1p-40;
    return (i % 2 == 0 ? 1 : -1) * std::ldexp(1.0 + std::ldexp(static_cast<double>(i % 7), -52), -3);
  });
  make("many magnitudes", 300'000, [&](int64_t) { return std::ldexp(unit(gen), exponent(gen)); });
  make("cancelling to zero and back", 200'000,
       [&](int64_t i) { return (i % 2 == 0 ? 1 : -1) * (1 + i * 0x1p-52); });
  make("tiny and subnormal beside large", 100'000, [&](int64_t i) {
    return i % 5 == 0 ? 1e300 * unit(gen) : (i % 5 == 1 ? 5e-324 * (i % 7) : unit(gen) * 1e-310);
  });
  // Whole multiples of the accumulator's last place that cancel it to 0 far
  // above 1, where the least subnormal then counts in full.
  make("a subnormal after cancelling to 0 far above 1", 2000, [&](int64_t i) {
    const int64_t j = i % 200;
    return j == 0 ? 0x1p70 : (j >= 150 && j < 154 ? -0x1p68 : (j == 154 ? 5e-324 : 0.0));
  });
  // An accumulator with its last place set, below 2, and elements of twice
  // that place that carry it across 2, where that place is no longer held.
  make("an odd last place across the binade's top", 100'000, [&](int64_t i) {
    const int64_t j = i % 1024;
    return j == 0 ? 0x1p-63 : (j == 1023 ? -1.0 : 0x1p-10 + 0x1p-62);
  });
  make("beyond the double range in extended precision", 100'000, [&](int64_t) { return 1.7e308; });
  make("an infinity on the way", 100'000, [&](int64_t i) { return i == 70'000 ? INFINITY : unit(gen); });
  make("a NaN on the way", 100'000, [&](int64_t i) { return i == 33'333 ? NAN : unit(gen); });
  make("opposite infinities", 1000,
       [&](int64_t i) { return i == 5 ? INFINITY : (i == 900 ? -INFINITY : 1.0); });
  for (const int64_t n : {0, 1, 63, 64, 65, 127, 129})
    make("short: " + std::to_string(n), n, [&](int64_t) { return unit(gen) * 1000; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every start and length, so that blocks begin at every offset.
    for (const int64_t skip : {0, 1, 3, 17}) {
      if (skip > static_cast<int64_t>(c.x.size())) continue;
      const double* x = c.x.data() + skip;
      const int64_t n = static_cast<int64_t>(c.x.size()) - skip;
      // The whole 80-bit accumulator: its rounding to a double would hide a
      // difference in its last bits.
      const long double want = ExtendedAccumulationOneByOne(x, n);
      const long double got = ExtendedAccumulation(x, n);
      EXPECT_EQ(std::memcmp(&got, &want, 10), 0)
          << skip << ": " << static_cast<double>(got) << " " << static_cast<double>(want);
      const double rounded = ExtendedSum(x, n);
      const double rounded_want = static_cast<double>(want);
      EXPECT_EQ(std::memcmp(&rounded, &rounded_want, sizeof rounded), 0);
    }
  }
}

TEST(ObjectLimits, ObjectsStayWithinTheCapAndHalfTheMemoryAvailable) {
  const int64_t small = static_cast<int64_t>(kSmallObjectBytes / 8);  // elements of the largest small object
  const uint64_t gib = uint64_t{1} << 30;
  struct Case {
    int64_t count;
    std::optional<uint64_t> available;
    bool fits;
  } cases[] = {
      {0, std::nullopt, true},
      {kMaxObjectElements, std::nullopt, true},
      {kMaxObjectElements + 1, std::nullopt, false},  // 20000 x 10000 is far beyond
      {2'000'000'000, 64 * gib, false},
      {-1, std::nullopt, false},
      {small, 0, true},  // a small object never asks for the memory available
      {small + 1, 2 * (small + 1) * 8, true},
      {small + 1, 2 * (small + 1) * 8 - 1, false},
      {kMaxObjectElements, 2 * gib, true},
      {kMaxObjectElements, 2 * gib - 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ObjectFits(c.count, c.available), c.fits) << c.count << " " << c.available.value_or(0);
  // This machine says how much it has.
  EXPECT_TRUE(AvailableMemory().has_value());
}

TEST(IndexChecks, TruncatesTowardZeroAndRefusesWhatIsNoIndex) {
  struct Case {
    double x;
    int64_t size;
    std::optional<int64_t> want;
  } cases[] = {
      {0, 3, 0},
      {2.999, 3, 2},
      {-0.5, 3, 0},
      {-0.999999, 3, 0},
      {1.9, 2, 1},
      {3, 3, std::nullopt},
      {-1, 3, std::nullopt},
      {kNaN, 3, std::nullopt},
      {kInf, 3, std::nullopt},
      {-kInf, 3, std::nullopt},
      {1e300, 3, std::nullopt},
      {-1e300, 3, std::nullopt},
      {9.3e18, INT64_MAX, std::nullopt},  // beyond int64 as a real: never converted
      {0, 0, std::nullopt},               // an empty dimension has no index
  };
  for (const Case& c : cases) EXPECT_EQ(IndexInRange(c.x, c.size), c.want) << c.x << " in " << c.size;
}

TEST(IndexChecks, ElementCountsAreComputedIn64BitsWithACap) {
  const int32_t wraps[] = {8, 536870913};  // 4294967304: wraps to 8 in 32 bits
  EXPECT_EQ(ElementCount(std::span<const int32_t>(wraps)), std::nullopt);
  const int32_t big[] = {65536, 65536, 65536};
  EXPECT_EQ(ElementCount(std::span<const int32_t>(big)), std::nullopt);
  const int32_t at_cap[] = {2147483647};
  EXPECT_EQ(ElementCount(std::span<const int32_t>(at_cap)), 2147483647);
  const int32_t ok[] = {3, 4, 5};
  EXPECT_EQ(ElementCount(std::span<const int32_t>(ok)), 60);
  const int64_t with_zero[] = {0, int64_t{1} << 40};  // empty, however large the rest
  EXPECT_EQ(ElementCount(std::span<const int64_t>(with_zero)), 0);
  const int64_t negative[] = {2, -3};
  EXPECT_EQ(ElementCount(std::span<const int64_t>(negative)), std::nullopt);
  const int64_t small_cap[] = {10, 11};
  EXPECT_EQ(ElementCount(std::span<const int64_t>(small_cap), 100), std::nullopt);
}

struct AccessCase {
  std::vector<int32_t> sizes;
  std::vector<double> indices;
  AccessPlan::Kind kind;
  int64_t offset;  // Element
  int32_t level;   // Error
  int32_t code;
};

void Check(const AccessCase& c, const AccessPlan& p, const char* what) {
  SCOPED_TRACE(::testing::Message() << what << " dims " << c.sizes.size() << " first index "
                                    << (c.indices.empty() ? 0 : c.indices[0]) << " m " << c.indices.size());
  ASSERT_EQ(p.kind, c.kind);
  if (c.kind == AccessPlan::Element) {
    EXPECT_EQ(p.offset, c.offset);
  }
  if (c.kind == AccessPlan::Error) {
    EXPECT_EQ(std::pair(p.level, p.code), std::pair(c.level, c.code));
  }
}

TEST(ElementAccess, ReadsByDimensionCount) {
  using K = AccessPlan;
  const AccessCase cases[] = {
      // one dimension: exactly one index in range (level 1)
      {{5}, {4.7}, K::Element, 4, 0, 0},
      {{5}, {-0.5}, K::Element, 0, 0, 0},
      {{5}, {5}, K::Error, 0, 1, 4},
      {{5}, {-1}, K::Error, 0, 1, 4},
      {{5}, {kNaN}, K::Error, 0, 1, 4},
      {{5}, {1e300}, K::Error, 0, 1, 4},
      {{5}, {1, 1}, K::Error, 0, 1, 3},
      // two dimensions: in range is an element, everything else a slice
      {{3, 2}, {1.9, 0}, K::Element, 2, 0, 0},
      {{3, 2}, {-0.5, 0}, K::Element, 0, 0, 0},
      {{3, 2}, {2, 1}, K::Element, 5, 0, 0},
      {{3, 2}, {-1, 0}, K::Slice, 0, 0, 0},
      {{3, 2}, {3, 0}, K::Slice, 0, 0, 0},
      {{3, 2}, {kNaN, 0}, K::Slice, 0, 0, 0},
      {{3, 2}, {1}, K::Slice, 0, 0, 0},
      {{3, 2}, {0, 0, 1}, K::Slice, 0, 0, 0},
      // three or more: one index per dimension, each in range (level 2)
      {{2, 3, 4}, {1, 2, 3}, K::Element, 23, 0, 0},
      {{2, 3, 4}, {1.5, 2.9, 3.99}, K::Element, 23, 0, 0},
      {{2, 3, 4}, {1, 2}, K::Error, 0, 2, 3},
      {{2, 3, 4}, {2, 0, 0}, K::Error, 0, 2, 4},
      {{2, 3, 4}, {0, -1, 0}, K::Error, 0, 2, 4},
      {{2, 3, 4}, {0, 0, -kInf}, K::Error, 0, 2, 4},
  };
  for (const AccessCase& c : cases) Check(c, PlanRead(c.sizes, c.indices), "read");
}

TEST(ElementAccess, WritesByDimensionCount) {
  using K = AccessPlan;
  const AccessCase cases[] = {
      {{5}, {1.5}, K::Element, 1, 0, 0},
      {{5}, {-0.5}, K::Element, 0, 0, 0},  // no slices in one dimension
      {{5}, {5}, K::Error, 0, 2, 5},
      {{5}, {1, 1}, K::Error, 0, 2, 4},
      {{3, 2}, {2.9, 1.1}, K::Element, 5, 0, 0},
      {{3, 2}, {1}, K::Error, 0, 2, 4},
      {{3, 2}, {3, 0}, K::Error, 0, 2, 5},
      {{3, 2}, {0, 1e300}, K::Error, 0, 2, 5},
      {{3, 2}, {kNaN, 0}, K::Error, 0, 2, 5},  // NaN is not below 0: an element write
      {{3, 2}, {-1, 0}, K::Slice, 0, 0, 0},
      {{3, 2}, {-0.5, 0}, K::Slice, 0, 0, 0},  // below 0 as a real, although it truncates to 0
      {{3, 2}, {0, -0.5}, K::Slice, 0, 0, 0},
      {{3, 2}, {0, 0, 1}, K::Slice, 0, 0, 0},  // more indices than dimensions
      {{2, 3, 4}, {1, 1, 1}, K::Element, 17, 0, 0},
      {{2, 3, 4}, {1, 1}, K::Error, 0, 2, 4},
      {{2, 3, 4}, {-1, 0, 0}, K::Error, 0, 2, 5},
  };
  for (const AccessCase& c : cases) Check(c, PlanWrite(c.sizes, c.indices), "write");
}

TEST(ArrayKernels, KeepTheOperandOrder) {
  const double a[] = {1, 2, 8};
  double out[3];
  struct Case {
    Operator op;
    std::vector<double> array_number;  // a[i] op 2
    std::vector<double> number_array;  // 2 op a[i]
  } cases[] = {
      {Operator::Add, {3, 4, 10}, {3, 4, 10}},      {Operator::Subtract, {-1, 0, 6}, {1, 0, -6}},
      {Operator::Multiply, {2, 4, 16}, {2, 4, 16}}, {Operator::Divide, {0.5, 1, 4}, {2, 1, 0.25}},
      {Operator::Power, {1, 4, 64}, {2, 4, 256}},
  };
  for (const Case& c : cases) {
    ElementWiseArrayNumber(c.op, a, 2, out, 3);
    EXPECT_EQ(std::vector<double>(out, out + 3), c.array_number) << static_cast<int>(c.op);
    ElementWiseNumberArray(c.op, 2, a, out, 3);
    EXPECT_EQ(std::vector<double>(out, out + 3), c.number_array) << static_cast<int>(c.op);
  }
  const double b[] = {0, -1, 0.5};
  ElementWise(Operator::Divide, a, b, out, 3);
  EXPECT_EQ(out[0], kInf);  // no report: the floating-point result stands
  EXPECT_EQ(out[1], -2);
  ElementWise(Operator::Power, b, a, out, 3);
  EXPECT_EQ(out[2], 1.0 / 256);
}

// The reference: one sum per element, first term to last, in extended precision.
std::vector<double> Reference(const std::vector<double>& a, const std::vector<double>& b, int r, int n,
                              int c) {
  std::vector<double> out(static_cast<size_t>(r) * c);
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j) {
      long double s = 0;
      for (int k = 0; k < n; ++k) s += static_cast<long double>(a[i * n + k]) * b[k * c + j];
      out[i * c + j] = static_cast<double>(s);
    }
  return out;
}

TEST(ArrayKernels, MatrixProductSumsInExtendedPrecision) {
  // 1e16 + 1 - 1e16 is 1 in extended precision and 0 in doubles.
  const std::vector<double> a = {1e16, 1, -1e16, 2, 3, 4};  // 2 x 3
  const std::vector<double> b = {1, 1, 1, 0, 1, 1};         // 3 x 2
  std::vector<double> out(4);
  MatrixProduct(a.data(), b.data(), out.data(), 2, 3, 2);
  EXPECT_EQ(out, (std::vector<double>{1, 0, 9, 6}));

  // Shapes whose column count is no multiple of four; cancellation-prone values.
  for (const auto& [r, n, c] : {std::tuple{1, 1, 1}, {3, 7, 5}, {5, 4, 9}, {2, 0, 3}, {4, 6, 8}}) {
    std::vector<double> x(static_cast<size_t>(r) * n), y(static_cast<size_t>(n) * c);
    for (size_t i = 0; i < x.size(); ++i)
      x[i] = std::ldexp(1.0 + i % 7, static_cast<int>(i % 60)) * (i % 2 ? -1 : 1);
    for (size_t i = 0; i < y.size(); ++i) y[i] = 1.0 / (1.0 + i) + std::ldexp(1.0, -static_cast<int>(i % 50));
    std::vector<double> got(static_cast<size_t>(r) * c, -1);
    MatrixProduct(x.data(), y.data(), got.data(), r, n, c);
    EXPECT_EQ(got, Reference(x, y, r, n, c)) << r << "x" << n << " times " << n << "x" << c;
  }
}

TEST(ArrayKernels, AStopAskedForEndsTheProductAtARowWithTheRestZero) {
  // 64 x 1024 times 1024 x 1024: a million multiplications a row, so the
  // stop is asked every few rows.
  constexpr int64_t r = 64, n = 1024, c = 1024;
  const std::vector<double> x(r * n, 1.0), y(n * c, 1.0);
  std::vector<double> out(r * c, -1.0);
  int asked = 0;
  EXPECT_FALSE(MatrixProduct(x.data(), y.data(), out.data(), r, n, c, [&] { return ++asked == 2; }));
  EXPECT_EQ(asked, 2);
  const auto first_zero = std::find(out.begin(), out.end(), 0.0);
  ASSERT_NE(first_zero, out.end());
  const int64_t done = first_zero - out.begin();
  EXPECT_EQ(done % c, 0);  // whole rows
  EXPECT_GT(done, 0);
  EXPECT_LT(done, r * c / 2);
  EXPECT_TRUE(std::all_of(out.begin(), first_zero, [](double v) { return v == n; }));
  EXPECT_TRUE(std::all_of(first_zero, out.end(), [](double v) { return v == 0; }));
  // Never stopped, the product is whole.
  EXPECT_TRUE(MatrixProduct(x.data(), y.data(), out.data(), r, n, c, [] { return false; }));
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](double v) { return v == n; }));
}

TEST(ArrayPrinting, AStopAskedForEndsThePrintout) {
  struct Case {
    std::vector<int32_t> sizes;  // one long line; many short lines
  };
  for (const Case& c : {Case{{1000000}}, Case{{1000000, 1}}, Case{{1000, 1000}}}) {
    SCOPED_TRACE(c.sizes.size());
    const std::vector<double> data(1000000, 1.5);
    int64_t pieces = 0;
    int asked = 0;
    PrintLayout layout;
    layout.label = true;
    EXPECT_FALSE(PrintArray(
        c.sizes, data.data(), layout, [&](std::u16string_view) { ++pieces; }, [&] { return ++asked == 3; }));
    EXPECT_EQ(asked, 3);
    EXPECT_LT(pieces, 30000);  // a few thousand elements, of a million
    EXPECT_GT(pieces, 0);
  }
  // Not stopped: every element.
  int64_t elements = 0;
  EXPECT_TRUE(PrintArray(
      std::vector<int32_t>{3000}, std::vector<double>(3000, 2.0).data(), PrintLayout{},
      [&](std::u16string_view piece) { elements += piece == u"2."; }, [] { return false; }));
  EXPECT_EQ(elements, 3000);
}

}  // namespace
}  // namespace numora::math
