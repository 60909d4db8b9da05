/*
 * Computes on pairs of blocks: matrix product, weighted sum or difference, set comparison and
 * two-sample statistics. The set comparison makes a sorted copy of both first rows, then splits
 * each row by look-up in the other's copy. The two-sample test reduces each pool to its mean and
 * variance and derives u and t from those and the counts.
 */
#include "analysis/numeric/two_range_kernels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/numeric/elimination_snap.h"

namespace numora {

void MultiplyDouble(int m, int k, int n, const arrays& a, const arrays& b, arrays& c) {
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      double sum = 0, size = 0;
      for (int l = 1; l <= k; ++l) {
        const double term = a[i][l] * b[l][j];
        sum += term;
        size += std::fabs(term);
      }
      // The magnitudes in size give the scale of the rounding error: terms 1e10 and -1e10 have
      // size 2e10 although they cancel. c is written while later elements still read a and b,
      // hence the need for a separate matrix.
      c[i][j] = std::fabs(sum) < kSnapDouble * size ? 0.0 : sum;
    }
}

void AddSubtractMatrix(int sign, int fa, int fb, int rows, int cols, const arrays& a, const arrays& b,
                       arrays& c) {
  // fb is widened before the negation, so even the smallest int changes sign without overflow.
  const long double ka = fa, kb = sign >= 0 ? fb : -static_cast<long double>(fb);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j)
      c[i][j] = static_cast<double>(ka * static_cast<long double>(a[i][j]) +
                                    kb * static_cast<long double>(b[i][j]));
}

namespace {

// The values of row 1 of m, positions 1..n, sorted for exact look-up. NaN
// equals nothing, so it is left out.
std::vector<double> SortedSet(int n, const arrays& m) {
  std::vector<double> v;
  v.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (int j = 1; j <= n; ++j)
    if (!std::isnan(m[1][j])) v.push_back(m[1][j]);
  // A NaN in the list would also break the strict ordering that the sort and the later binary
  // search depend on.
  std::sort(v.begin(), v.end());
  return v;
}

// Splits row 1 of m (n values) into common (row 2) and other (row 3) elements
// by membership in `other`; sorted order makes 0 and -0 one value, as == does.
void Split(int n, arrays& m, const std::vector<double>& other) {
  const std::size_t cols = m.cols();
  for (std::size_t j = 0; j < cols; ++j) m[2][j] = m[3][j] = 0;
  int common = 0, rest = 0;
  for (int j = 1; j <= n; ++j) {
    // Row 1 holding 2, 5, 2 against the set {2} puts 2, 2 in row 2 with count 2, and 5 in row 3
    // with count 1. NaN is tested first because the search would take it as equivalent to any
    // element; it is listed in row 3.
    const double v = m[1][j];
    if (!std::isnan(v) && std::binary_search(other.begin(), other.end(), v))
      m[2][++common] = v;
    else
      m[3][++rest] = v;
  }
  m[2][0] = common;
  m[3][0] = rest;
}

}  // namespace

void CompareNumberSets(int n1, int n2, arrays& a, arrays& b) {
  const std::vector<double> set1 = SortedSet(n1, a), set2 = SortedSet(n2, b);
  Split(n1, a, set2);
  Split(n2, b, set1);
}

namespace {

struct Moments {
  double mean = 0;
  double variance = 0;  // sample variance; the undivided sum for one value
};

Moments SampleMoments(std::int32_t n, const arrayd& x) {
  Moments m;
  if (n <= 0) return m;
  double sum = 0;
  for (std::int32_t i = 1; i <= n; ++i) sum += x[i];
  m.mean = sum / n;
  double squares = 0;
  for (std::int32_t i = 1; i <= n; ++i) squares += (x[i] - m.mean) * (x[i] - m.mean);
  m.variance = n > 1 ? squares / (n - 1) : squares;
  return m;
}

}  // namespace

TwoSampleStatistics TwoSampleTest(std::int32_t n1, const arrayd& x, std::int32_t n2, const arrayd& y) {
  TwoSampleStatistics s;
  s.n1 = std::max(n1, 0);
  s.n2 = std::max(n2, 0);
  const Moments a = SampleMoments(s.n1, x), b = SampleMoments(s.n2, y);
  s.mean1 = a.mean;
  s.mean2 = b.mean;
  s.sd1 = std::sqrt(a.variance);
  s.sd2 = std::sqrt(b.variance);
  if (s.n1 > 0 && s.n2 > 0) {
    const double root = std::sqrt(a.variance / s.n1 + b.variance / s.n2);
    if (root > 0) s.u = (s.mean1 - s.mean2) / root;
    // With one observation on each side the divisor would be 0. Otherwise each variance is
    // weighted by its count less 1.
    if (s.n1 + s.n2 > 2)
      s.pooled_sd = std::sqrt(((s.n1 - 1) * a.variance + (s.n2 - 1) * b.variance) / (s.n1 + s.n2 - 2));
  }
  // pooled_sd is set only when both counts are positive, so neither reciprocal divides by 0.
  if (s.pooled_sd != 0) s.t = (s.mean1 - s.mean2) / (s.pooled_sd * std::sqrt(1.0 / s.n1 + 1.0 / s.n2));
  return s;
}

double RoundToFourDecimals(double value) { return std::nearbyint(value * 10000) / 10000; }

}  // namespace numora
