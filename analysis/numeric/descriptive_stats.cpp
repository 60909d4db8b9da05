#include "analysis/numeric/descriptive_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace numora {

const std::array<const char*, kStatItems + 1> kStatLabels = {
    "",           "样本总数",   "样本总和",   "平均数",   "中位数", "众数",
    "加权平均数", "调和平均数", "几何平均数", "平均差",   "极差",   "平均偏差",
    "方差",       "标准差",     "标准误差",   "变异系数", "斜差",   "峰态",
};

namespace {

// abs(x) to the power 1/n. The factor ends in a 64-bit product, so it is
// taken in double precision (an 80-bit power costs forty times as much),
// except for magnitudes a double cannot hold.
long double RootFactor(long double magnitude, double root, long double root_ext) {
  if (magnitude >= std::numeric_limits<double>::min() && magnitude <= std::numeric_limits<double>::max())
    return std::pow(static_cast<double>(magnitude), root);
  return std::pow(magnitude, root_ext);
}

// Below this range the deviations' fourth powers would leave the range of
// a 64-bit real (2^-200, about 6e-61).
constexpr long double kTinyRange = 0x1p-200L;

// The seventeen items of x[1..n], already sorted (descending or ascending).
// Accumulators are 64-bit; each term is formed in 80-bit precision first.
template <class T>
StatisticsVector StatisticsOfSorted(const T* x, std::int32_t n, bool descending) {
  StatisticsVector out{};
  if (n < 1) return out;
  const long double count = n;

  double sum = 0, sum_abs = 0, sum_abs_x = 0, sum_inverse = 0, product = 1;
  const long double root_ext = 1.0L / count;
  const double root = 1.0 / n;
  long double factor = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const long double v = x[i];
    const long double a = std::fabs(v);
    sum = sum + v;
    sum_abs = sum_abs + a;
    sum_abs_x = sum_abs_x + a * v;
    if (v != 0) sum_inverse = sum_inverse + 1.0L / v;
    // Equal values sit side by side: their factor is the same.
    if (i == 1 || x[i] != x[i - 1]) factor = RootFactor(a, root, root_ext);
    product = product * factor;
  }
  const double mean = sum / count;

  // Deviations far below 1 would leave their cubes and fourth powers below
  // the range of the 64-bit sums (skewness and kurtosis would come out 0 and
  // -3): they are then summed multiplied by a power of 2 that brings the
  // range near 1. Such a factor changes no digit of any sum, so the results
  // are those of exact sums; moderate data are summed as they are.
  const long double range = descending ? static_cast<long double>(x[1]) - x[n] : static_cast<long double>(x[n]) - x[1];
  const int shift = range > 0 && range < kTinyRange ? -std::ilogb(range) : 0;
  const long double grow = std::ldexp(1.0L, shift);

  double sum_dev = 0, sum_abs_dev = 0, sum_sq = 0, sum_cube = 0, sum_fourth = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const long double v = x[i];
    const long double d = (v - mean) * grow;
    sum_dev = sum_dev + std::fabs(d);
    sum_abs_dev = sum_abs_dev + std::fabs(v) * std::fabs(d);
    sum_sq = sum_sq + d * d;
    sum_cube = sum_cube + d * d * d;
    sum_fourth = sum_fourth + d * d * d * d;
  }

  const std::int32_t half = n / 2;
  const double median =
      (n % 2 != 0) ? static_cast<double>(x[half + 1]) : (static_cast<long double>(x[half]) + x[half + 1]) / 2;

  // Runs of equal values in sorted order; only a strictly longer run wins.
  T current = x[1], mode = x[1];
  std::int32_t run = 0, best = 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (x[i] == current) {
      ++run;
    } else {
      if (run > best) {
        best = run;
        mode = current;
      }
      current = x[i];
      run = 1;
    }
  }
  if (run > best) mode = current;

  // With shift = 0 these are the plain statistics; otherwise sd_grown is sd
  // times 2^shift and the sums are brought back by the same power.
  const double variance_grown = n > 1 ? sum_sq / (count - 1) : sum_sq;
  const double sd_grown = variance_grown >= 0 ? std::sqrt(static_cast<long double>(variance_grown)) : 0.0;
  const double variance = std::ldexp(variance_grown, -2 * shift);
  const double sd = std::ldexp(sd_grown, -shift);
  sum_dev = std::ldexp(sum_dev, -shift);
  sum_abs_dev = std::ldexp(sum_abs_dev, -shift);
  const double harmonic = sum_inverse / count;

  out[kStatCount] = n;
  out[kStatSum] = sum;
  out[kStatMean] = mean;
  out[kStatMedian] = median;
  out[kStatMode] = mode;
  out[kStatWeightedMean] = sum_abs != 0 ? sum_abs_x / sum_abs : sum_abs_x;
  out[kStatHarmonicMean] = harmonic != 0 ? 1.0L / harmonic : 0.0;
  out[kStatGeometricMean] = product;
  out[kStatMeanDeviation] = sum_dev / count;
  out[kStatRange] = range;
  out[kStatWeightedDeviation] = sum_abs != 0 ? sum_abs_dev / sum_abs : sum_abs_dev;
  out[kStatVariance] = variance;
  out[kStatStdDev] = sd;
  out[kStatStdError] = sd / std::sqrt(count);
  out[kStatVariation] = mean != 0 ? sd / mean : 0.0;
  // Divided left to right. The integer factors are formed as reals: as
  // 32-bit integers n(n+1) and 3(n-1)^2 overflow from n = 26,756 on.
  if (n > 2 && sd != 0) {
    out[kStatSkewness] = count / (count - 1) / (count - 2) * sum_cube / sd_grown / sd_grown / sd_grown;
  }
  if (n > 3 && sd != 0) {
    const long double n_n1 = count * (count + 1);
    const long double three_n1_sq = 3 * (count - 1) * (count - 1);
    out[kStatKurtosis] =
        n_n1 / (count - 1) / (count - 2) / (count - 3) * sum_fourth / sd_grown / sd_grown / sd_grown / sd_grown -
        three_n1_sq / ((count - 2) * (count - 3));
  }
  return out;
}

// The selection sort that DescriptiveStats was defined with: for each i the
// first largest value of a[i..n] is exchanged into place. Kept for pools that
// hold a NaN, whose placement only this order defines.
void SelectionSortDescending(std::int32_t n, arraydd& a) {
  for (std::int32_t i = 1; i < n; ++i) {
    std::int32_t k = i;
    for (std::int32_t j = i + 1; j <= n; ++j)
      if (a[j] > a[k]) k = j;
    if (k != i) std::swap(a[i], a[k]);
  }
}

// An 80-bit real as an unsigned key whose order is the reals' order (for
// values that are not NaN): the sign bit is set on positive values and every
// bit is flipped on negative ones, so -0 comes just before +0.
struct ExtendedKey {
  std::uint64_t mantissa;
  std::uint16_t top;  // sign and exponent
};

ExtendedKey KeyOf(long double v) {
  ExtendedKey k{};
  std::memcpy(&k.mantissa, &v, sizeof k.mantissa);
  std::memcpy(&k.top, reinterpret_cast<const unsigned char*>(&v) + sizeof k.mantissa, sizeof k.top);
  if (k.top & 0x8000u) {
    k.mantissa = ~k.mantissa;
    k.top = static_cast<std::uint16_t>(~k.top);
  } else {
    k.top |= 0x8000u;
  }
  return k;
}

long double ValueOf(ExtendedKey k) {
  if (k.top & 0x8000u) {
    k.top &= 0x7FFFu;
  } else {
    k.mantissa = ~k.mantissa;
    k.top = static_cast<std::uint16_t>(~k.top);
  }
  long double v = 0;
  std::memcpy(&v, &k.mantissa, sizeof k.mantissa);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof k.mantissa, &k.top, sizeof k.top);
  return v;
}

// Byte b (0 = lowest) of the ten bytes of a key.
inline unsigned KeyByte(const ExtendedKey& k, int b) {
  return b < 8 ? static_cast<unsigned>(k.mantissa >> (8 * b)) & 0xFFu : static_cast<unsigned>(k.top >> (8 * (b - 8))) & 0xFFu;
}

// Sorts a[1..n] (no NaN) descending: a least-significant-byte radix sort of
// the keys, skipping the bytes every value shares, read back largest first.
void RadixSortDescending(std::int32_t n, arraydd& a) {
  const std::size_t count = static_cast<std::size_t>(n);
  std::vector<ExtendedKey> keys(count), spare(count);
  for (std::size_t i = 0; i < count; ++i) keys[i] = KeyOf(a[i + 1]);
  for (int b = 0; b < 10; ++b) {
    std::size_t histogram[256] = {};
    for (const ExtendedKey& k : keys) ++histogram[KeyByte(k, b)];
    if (histogram[KeyByte(keys[0], b)] == count) continue;  // every key shares this byte
    std::size_t offset = 0;
    for (std::size_t& h : histogram) {
      const std::size_t here = h;
      h = offset;
      offset += here;
    }
    for (const ExtendedKey& k : keys) spare[histogram[KeyByte(k, b)]++] = k;
    keys.swap(spare);
  }
  for (std::size_t i = 0; i < count; ++i) a[i + 1] = ValueOf(keys[count - 1 - i]);
}

// Below this many values a comparison sort is quicker than the radix passes.
constexpr std::int32_t kRadixSortFrom = 512;

}  // namespace

void QuickSortDoubles(std::int32_t lo, std::int32_t hi, arrayd& a, const RandomIndex& random) {
  // The left part is sorted by recursion, the right part by looping: the
  // same pivots are drawn in the same order as with two recursive calls.
  while (lo < hi) {
    const double pivot = a[lo + random(hi - lo + 1)];
    std::int32_t i = lo, j = hi;
    do {
      while (a[i] < pivot) ++i;
      while (pivot < a[j]) --j;
      if (i <= j) {
        std::swap(a[i], a[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) QuickSortDoubles(lo, j, a, random);
    lo = i;
  }
}

void SortDescendingExt(std::int32_t n, arraydd& a) {
  if (n < 2) return;
  // Without NaN every descending order holds the same values in the same
  // places (equal values are identical, apart from the sign of a zero), so an
  // O(n log n) sort gives what the selection sort gives.
  const auto first = a.begin() + 1, last = a.begin() + 1 + n;
  if (std::any_of(first, last, [](long double v) { return std::isnan(v); })) {
    SelectionSortDescending(n, a);
    return;
  }
  if (n >= kRadixSortFrom) {
    RadixSortDescending(n, a);
    return;
  }
  std::sort(first, last, std::greater<long double>());
}

void DescriptiveStats(std::int32_t n, arraydd& a) {
  SortDescendingExt(n, a);
  const StatisticsVector s = StatisticsOfSorted(a.data(), n, true);
  for (int item = 1; item <= kStatItems; ++item) a[item] = s[item];
}

long double VectorDotProduct(std::int32_t n, const arraydd& a, const arraydd& b) {
  long double sum = 0;
  for (std::int32_t i = 1; i <= n; ++i) sum += a[i] * b[i];
  return sum;
}

StatisticsVector PooledStatistics(std::int32_t n, arrayd& a, const RandomIndex& random) {
  QuickSortDoubles(1, n, a, random);
  return StatisticsOfSorted(a.data(), n, false);
}

}  // namespace numora
