#include "analysis/numeric/grouped_frequency.h"

#include <cmath>

namespace numora {

GroupedFrequency GroupFrequencies(std::int32_t n, const arrayd& a, std::int32_t k) {
  GroupedFrequency t;
  if (n < 1 || k < 1) return t;
  const double min = a[1], max = a[n];
  const double h = (max - min) / k;
  t.width = h;
  t.groups.resize(k);
  for (std::int32_t i = 1; i <= k; ++i) {
    FrequencyGroup& g = t.groups[i - 1];
    g.lower = min + h * (i - 1);
    g.upper = min + h * i;
    g.centre = (g.lower + g.upper) / 2;
  }

  // The values are ascending and U(i) is L(i + 1), so one walk finds each
  // value's group: the first whose upper bound it does not exceed.
  std::int32_t g = 0;
  for (std::int32_t j = 1; j <= n; ++j) {
    while (g < k - 1 && a[j] > t.groups[g].upper) ++g;
    ++t.groups[g].count;
  }

  std::int32_t best = -1;
  for (const FrequencyGroup& grp : t.groups) {
    t.total += grp.count;
    if (grp.count > best) {
      best = grp.count;
      t.origin = grp.centre;
    }
  }
  for (FrequencyGroup& grp : t.groups) {
    grp.x = h != 0 ? (grp.centre - t.origin) / h : 0.0;
    grp.fx = grp.count * grp.x;
    grp.fxx = grp.count * grp.x * grp.x;
    t.sum_fx += grp.fx;
    t.sum_fxx += grp.fxx;
  }
  if (t.total != 0) {
    const double f = t.total;
    t.grouped_mean = t.sum_fx * h / f + t.origin;
    const double spread = t.sum_fxx / f - (t.sum_fx / f) * (t.sum_fx / f);
    // Mathematically never negative; rounding may leave a trace below zero.
    t.grouped_sd = spread > 0 ? std::sqrt(spread) * h : 0.0;
  }

  double sum = 0;
  for (std::int32_t j = 1; j <= n; ++j) sum += a[j];
  t.mean = sum / n;
  double squares = 0;
  for (std::int32_t j = 1; j <= n; ++j) squares += (a[j] - t.mean) * (a[j] - t.mean);
  t.sd = std::sqrt(n > 1 ? squares / (n - 1) : squares);
  return t;
}

}  // namespace numora
