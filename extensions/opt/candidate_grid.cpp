#include "extensions/opt/candidate_grid.h"

#include <algorithm>
#include <cmath>

#include "extensions/opt/geometric_spacing.h"

namespace numora::qnopt {

namespace {

// k values u, u r, u r^2, ..., v with r = (v / u)^(1 / (k - 1)) (u and v
// positive), negated when `negative`.
void Geometric(std::vector<double>& out, int64_t k, bool negative, double u, double v) {
  const double sign = negative ? -1 : 1;
  const GeometricSpacing spacing(u, v, k);
  for (int64_t t = 0; t < k; ++t) out.push_back(sign * spacing(t));
}

// k values from a toward b (same sign, non-zero), geometrically spaced: with
// `include_start` a itself and the k - 1 next steps of k, otherwise the k
// steps after a, the last being b.
void Steps(std::vector<double>& out, int64_t k, double a, double b, bool include_start) {
  if (k <= 0) return;
  if (a == b || a == 0 || b == 0 || (a < 0) != (b < 0)) {
    for (int64_t t = 0; t < k; ++t) out.push_back(include_start ? a : b);
    return;
  }
  const double sign = a < 0 ? -1 : 1;
  const GeometricSpacing spacing(std::fabs(a), std::fabs(b), k + 1);
  for (int64_t t = include_start ? 0 : 1; t < (include_start ? k : k + 1); ++t)
    out.push_back(sign * spacing(t));
}

}  // namespace

std::vector<double> BuildCandidates(double a, double b, int64_t n, double m) {
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(n));
  if (a >= 0 && b > 0) {
    if (a > 0) {
      Geometric(out, n, false, a, b);
    } else {
      out.push_back(0);
      Geometric(out, n - 1, false, b >= m ? m : b / 2, b);
    }
  } else if (a < 0 && b <= 0) {
    if (b < 0) {
      Geometric(out, n, true, -a, -b);
    } else {
      Geometric(out, n - 1, true, -a, -a >= m ? m : -a);
      out.push_back(0);
    }
  } else {
    const int64_t h = n / 2;
    const bool small_below = -a <= m;
    const bool small_above = b <= m;
    if (small_below && small_above) {
      Geometric(out, h, true, -a, -a / 2);
      out.push_back(0);
      Geometric(out, n - h - 1, false, b / 2, b);
    } else if (small_below) {
      out.push_back(a);
      out.push_back(0);
      Geometric(out, n - 2, false, m, b);
    } else if (small_above) {
      Geometric(out, n - 2, true, -a, m);
      out.push_back(0);
      out.push_back(b);
    } else {
      Geometric(out, h, true, -a, m);
      out.push_back(0);
      Geometric(out, n - h - 1, false, m, b);
    }
  }
  return out;
}

namespace {

// The candidate a value is counted for.
std::size_t NearestCandidate(const std::vector<double>& c, double v) {
  const std::size_t n = c.size();
  std::size_t i = 1;
  while (i < n && !(v <= c[i])) ++i;
  if (i >= n) return n - 1;
  if (c[i] == v) return i;
  if (v == 0) return -c[i - 1] < c[i] ? i - 1 : i;
  if (v > 0 && c[i - 1] <= 0) return i;
  if (v < 0 && c[i] >= 0) return i - 1;
  const double lv = std::log(std::fabs(v));
  return std::fabs(std::log(std::fabs(c[i])) - lv) <= std::fabs(lv - std::log(std::fabs(c[i - 1]))) ? i
                                                                                                    : i - 1;
}

}  // namespace

void AdaptCandidates(std::vector<double>& c, const std::vector<double>& values, double lower, double upper,
                     double min0) {
  const std::size_t n = c.size();
  if (n < 2 || values.empty()) return;
  std::vector<int64_t> counts(n, 0);
  for (double v : values) ++counts[NearestCandidate(c, v)];

  // Shares of the grid's size.
  const auto raw = counts;
  const double total = static_cast<double>(values.size());
  int64_t sum = 0;
  for (int64_t& k : counts) {
    k = static_cast<int64_t>(std::trunc(static_cast<double>(k) * static_cast<double>(n) / total + 0.5));
    sum += k;
  }
  if (sum == 0) {
    // Every share rounded away: the most visited candidate keeps one.
    counts[static_cast<std::size_t>(std::max_element(raw.begin(), raw.end()) - raw.begin())] = 1;
    sum = 1;
  }
  const auto target = static_cast<int64_t>(n);
  while (sum > target) {
    std::size_t at = n;
    for (std::size_t i = 0; i < n; ++i)
      if (counts[i] > 0 && (at == n || counts[i] < counts[at])) at = i;
    --counts[at];
    --sum;
  }
  while (sum < target) {
    std::size_t at = 0;
    for (std::size_t i = 1; i < n; ++i)
      if (counts[i] > counts[at]) at = i;
    ++counts[at];
    ++sum;
  }

  std::vector<double> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int64_t k = counts[i];
    const double v = c[i];
    if (k == 0) continue;
    if (k == 1) {
      out.push_back(v);
      continue;
    }
    const double below = i > 0 ? c[i - 1] : std::min(lower, v);
    const double above = i + 1 < n ? c[i + 1] : std::max(upper, v);
    const int64_t half = k / 2;
    double lo = v + (below - v) / 4;
    double hi = v + (above - v) / 4;
    if (lo <= 0 && hi >= 0) {
      // The window holds 0: a third of the way out, 0 in the middle, and no
      // magnitude below min0 (where the window is narrower than that, the
      // new candidates stand at +-min0).
      lo = v + (below - v) / 3;
      hi = v + (above - v) / 3;
      if (lo < 0)
        Geometric(out, half, true, std::max(-lo, min0), min0);
      else
        out.insert(out.end(), static_cast<std::size_t>(half), 0.0);
      out.push_back(0);
      if (hi > 0)
        Geometric(out, k - 1 - half, false, min0, std::max(hi, min0));
      else
        out.insert(out.end(), static_cast<std::size_t>(k - 1 - half), 0.0);
    } else {
      Steps(out, half, lo, v, true);
      if (k % 2 == 1) out.push_back(v);
      Steps(out, half, v, hi, false);
    }
  }
  // Nothing nearer to 0 than min0 but 0 itself; windows next to 0 may then
  // reach past a neighbour's: keep the grid in order.
  for (double& x : out)
    if (x != 0 && std::fabs(x) < min0) x = x < 0 ? -min0 : min0;
  std::sort(out.begin(), out.end());
  c = std::move(out);
}

}  // namespace numora::qnopt
