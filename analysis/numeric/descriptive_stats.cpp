#include "analysis/numeric/descriptive_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/numeric/compensated_sum.h"
#include "platform/large_blocks.h"

namespace numora {

const std::array<const char*, kStatItems + 1> kStatLabels = {
    "",           "样本总数",   "样本总和",   "平均数",   "中位数", "众数",
    "加权平均数", "调和平均数", "几何平均数", "平均差",   "极差",   "平均偏差",
    "方差",       "标准差",     "标准误差",   "变异系数", "斜差",   "峰态",
};

namespace {

// abs(x) to the power 1/n. The factor is taken in double precision where
// the magnitude fits a double (an 80-bit power costs forty times as much).
long double RootFactor(long double magnitude, double root, long double root_ext) {
  if (magnitude >= std::numeric_limits<double>::min() && magnitude <= std::numeric_limits<double>::max())
    return std::pow(static_cast<double>(magnitude), root);
  return std::pow(magnitude, root_ext);
}

// The seventeen items of x[1..n], already sorted (descending or ascending).
//
// Every sum is taken in extended precision over the values divided by a power
// of 2 near the largest magnitude, u = x / 2^e, so no square, cube or fourth
// power leaves the range whatever the data's scale (1e150 or 1e-170), and no
// digit changes: the items are brought back by the same power at the end. The
// deviations are taken from the mean held as two parts, the rounded quotient
// and the mean of what the values leave about it, so data whose spread is
// 1e-8 of their mean keep every digit of their spread (three passes).
template <class T>
StatisticsVector StatisticsOfSorted(const T* x, std::int32_t n, bool descending) {
  StatisticsVector out{};
  if (n < 1) return out;
  const long double count = n;
  const long double smallest = descending ? x[n] : x[1];
  const long double largest = descending ? x[1] : x[n];
  const long double top = std::max(std::fabs(smallest), std::fabs(largest));
  // Kept within the range whose power 2^-e is a normal extended real, so
  // the division is one exact product.
  const int e = top > 0 && std::isfinite(top) ? std::clamp(std::ilogb(top), -16000, 16000) : 0;
  const long double down = std::ldexp(1.0L, -e);
  auto scaled = [down](long double v) { return v * down; };

  CompensatedSum sum, sum_abs_x, sum_inverse;
  long double sum_abs = 0, product = 1;
  const long double root_ext = 1.0L / count;
  const double root = 1.0 / n;
  long double factor = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const long double u = scaled(x[i]);
    const long double a = std::fabs(u);
    sum.Add(u);
    sum_abs += a;
    sum_abs_x.Add(a * u);
    if (u != 0) sum_inverse.Add(1.0L / u);
    // Equal values sit side by side: their factor is the same.
    if (i == 1 || x[i] != x[i - 1]) factor = RootFactor(std::fabs(static_cast<long double>(x[i])), root, root_ext);
    product = product * factor;
  }

  // The mean as mean_hi + mean_lo (both scaled); equal values are their own
  // mean, and every deviation is then exactly 0.
  const bool constant = smallest == largest;
  long double mean_hi = constant ? scaled(smallest) : sum.Value() / count;
  long double mean_lo = 0;
  if (!constant) {
    mean_hi = std::clamp(mean_hi, scaled(smallest), scaled(largest));
    CompensatedSum rest;
    for (std::int32_t i = 1; i <= n; ++i) rest.Add(scaled(x[i]) - mean_hi);
    mean_lo = rest.Value() / count;
  }

  long double sum_dev = 0, sum_abs_dev = 0, sum_sq = 0, sum_fourth = 0;
  CompensatedSum sum_cube;
  if (!constant) {
    for (std::int32_t i = 1; i <= n; ++i) {
      const long double u = scaled(x[i]);
      const long double d = (u - mean_hi) - mean_lo;
      const long double d2 = d * d;
      sum_dev += std::fabs(d);
      sum_abs_dev += std::fabs(u) * std::fabs(d);
      sum_sq += d2;
      sum_cube.Add(d2 * d);
      sum_fourth += d2 * d2;
    }
  }

  const std::int32_t half = n / 2;
  const long double median =
      (n % 2 != 0) ? static_cast<long double>(x[half + 1])
                   : static_cast<long double>(x[half]) / 2 + static_cast<long double>(x[half + 1]) / 2;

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

  // Scaled variance and standard deviation; the items carry 2^e (2^2e).
  const long double variance_scaled = n > 1 ? sum_sq / (count - 1) : sum_sq;
  const long double sd_scaled = variance_scaled > 0 ? std::sqrt(variance_scaled) : 0.0L;
  const long double mean = std::ldexp(mean_hi + mean_lo, e);
  const long double sd = std::ldexp(sd_scaled, e);

  out[kStatCount] = n;
  out[kStatSum] = std::ldexp(sum.Value(), e);
  out[kStatMean] = mean;
  out[kStatMedian] = median;
  out[kStatMode] = mode;
  out[kStatWeightedMean] = sum_abs != 0 ? std::ldexp(sum_abs_x.Value() / sum_abs, e) : 0.0L;
  out[kStatHarmonicMean] = sum_inverse.Value() != 0 ? std::ldexp(count / sum_inverse.Value(), e) : 0.0L;
  out[kStatGeometricMean] = product;
  out[kStatMeanDeviation] = std::ldexp(sum_dev / count, e);
  out[kStatRange] = largest - smallest;
  out[kStatWeightedDeviation] = sum_abs != 0 ? std::ldexp(sum_abs_dev / sum_abs, e) : 0.0L;
  out[kStatVariance] = std::ldexp(variance_scaled, 2 * e);
  out[kStatStdDev] = sd;
  out[kStatStdError] = sd / std::sqrt(count);
  out[kStatVariation] = mean != 0 ? sd / mean : 0.0L;
  // Divided left to right. The integer factors are formed as reals: as
  // 32-bit integers n(n+1) and 3(n-1)^2 overflow from n = 26,756 on.
  if (n > 2 && sd_scaled != 0) {
    out[kStatSkewness] =
        count / (count - 1) / (count - 2) * sum_cube.Value() / sd_scaled / sd_scaled / sd_scaled;
  }
  if (n > 3 && sd_scaled != 0) {
    const long double n_n1 = count * (count + 1);
    const long double three_n1_sq = 3 * (count - 1) * (count - 1);
    out[kStatKurtosis] = n_n1 / (count - 1) / (count - 2) / (count - 3) * sum_fourth / sd_scaled / sd_scaled /
                             sd_scaled / sd_scaled -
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
  // Large blocks: the keys of a million values are 16 MB, which a command
  // over many columns then takes from the column before.
  std::vector<ExtendedKey, UninitialisedLargeAllocator<ExtendedKey>> keys(count), spare(count);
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

arrayss RowColumnStatistics(const arrayss& x, int rows, int cols, bool per_row, bool per_column) {
  arrayss result(static_cast<std::size_t>(per_column ? rows + 20 : rows + 1),
                 static_cast<std::size_t>(per_row ? cols + 20 : cols + 1));
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) result[i][j] = x[i][j];
  // One row or one column at a time, with room for the seventeen items.
  arraydd work(static_cast<std::size_t>(std::max(rows, cols)) + 20, 0.0L);
  if (per_row) {
    for (int i = 1; i <= rows; ++i) {
      for (int j = 1; j <= cols; ++j) work[j] = result[i][j];
      DescriptiveStats(cols, work);
      for (int item = 1; item <= kStatItems; ++item) result[i][cols + item] = work[item];
    }
  }
  if (per_column) {
    for (int j = 1; j <= cols; ++j) {
      for (int i = 1; i <= rows; ++i) work[i] = result[i][j];
      DescriptiveStats(rows, work);
      for (int item = 1; item <= kStatItems; ++item) result[rows + item][j] = work[item];
    }
  }
  return result;
}

long double VectorDotProduct(std::int32_t n, const arraydd& a, const arraydd& b) {
  long double sum = 0;
  for (std::int32_t i = 1; i <= n; ++i) sum += a[i] * b[i];
  return sum;
}

StatisticsVector PooledStatistics(std::int32_t n, arraydd& a) {
  // Cells hold no NaN: a comparison sort orders them (equal values are
  // identical, apart from the sign of a zero).
  std::sort(a.begin() + 1, a.begin() + 1 + n);
  return StatisticsOfSorted(a.data(), n, false);
}

}  // namespace numora
