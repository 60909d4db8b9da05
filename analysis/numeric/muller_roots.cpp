#include "analysis/numeric/muller_roots.h"

#include <algorithm>
#include <cmath>

namespace numora {

namespace {

// A step is halved while it makes |f| grow tenfold; the halvings shrink it
// below any representable size long before this many, unless the step is no
// longer a number. Past it the search gives up instead of spinning.
constexpr int kMaxHalvings = 10000;

// A divisor of magnitude below 1e-30 becomes 1e-30 with its sign (+ for 0).
long double Divisor(long double d) {
  if (std::fabs(d) < 1e-30L) return d < 0 ? -1e-30L : 1e-30L;
  return d;
}

// f deflated by the end points of the slots before the current one.
class Deflated {
 public:
  Deflated(const ScalarFunction& f, const arraydd& roots, long double eps)
      : f_(f), roots_(roots), eps_(eps) {}

  void SetSlot(std::int32_t slot) { earlier_ = slot - 1; }

  // True when x lies within eps of an earlier end point.
  bool NearEarlierRoot(long double x) const {
    for (std::int32_t k = 1; k <= earlier_; ++k)
      if (std::fabs(x - roots_[k]) < eps_) return true;
    return false;
  }

  long double operator()(long double x) const {
    long double p = 1;
    for (std::int32_t k = 1; k <= earlier_; ++k) p *= x - roots_[k];
    return f_(x) / Divisor(p);
  }

  // A start point: moved up by 0.1 while it lies near an earlier end point.
  // False when it cannot be moved off it (too large for 0.1 to count).
  bool MoveOffEarlierRoots(long double& x) const {
    while (NearEarlierRoot(x)) {
      const long double raised = x + 0.1L;
      if (raised == x) return false;
      x = raised;
    }
    return true;
  }

 private:
  const ScalarFunction& f_;
  const arraydd& roots_;
  long double eps_;
  std::int32_t earlier_ = 0;
};

// One slot of the scan; returns its end point.
long double ScanSlot(std::int32_t budget, long double a, long double b, long double c, long double eps,
                     const Deflated& q) {
  long double X[3] = {a, b, c}, Q[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (!q.MoveOffEarlierRoots(X[k])) return X[k];
    Q[k] = q(X[k]);
    if (std::fabs(Q[k]) < eps) return X[k];
  }
  long double x0 = X[0], x1 = X[1], x2 = X[2], q0 = Q[0], q1 = Q[1], q2 = Q[2];
  long double h = x2 - x1;
  long double lambda = h / Divisor(x1 - x0);
  long double delta = lambda + 1;
  std::int32_t steps = 0;
  for (;;) {
    if (std::fabs(q0 - q1) < eps && std::fabs(q1 - q2) < eps) {
      lambda = 1;
    } else {
      const long double g = lambda * lambda * q0 - delta * delta * q1 + (lambda + delta) * q2;
      const long double cc = lambda * q0 - delta * q1 + q2;
      const long double D = g * g - 4 * q2 * lambda * delta * cc;
      if (D < 0) {
        lambda = 1;
      } else {
        const long double r = std::sqrt(D);
        const long double divisor = std::fabs(g + r) > std::fabs(g - r) ? g + r : g - r;
        lambda = -2 * q2 * delta / Divisor(divisor);
      }
    }
    for (int halvings = 0;; ++halvings) {
      ++steps;
      const long double kept[] = {x0, x1, x2, q0, q1, q2, h};
      x0 = x1;
      x1 = x2;
      q0 = q1;
      q1 = q2;
      h *= lambda;
      delta = lambda + 1;
      x2 = x1 + h;
      if (q.NearEarlierRoot(x2)) return x2;
      q2 = q(x2);
      if (std::fabs(q2) < eps) return x2;
      if (!std::isfinite(q2) && std::isfinite(x2) && halvings < kMaxHalvings) {
        // f overflowed there: the step went too far for a steep function.
        // The points stay as they were and the step is tried at half length.
        x0 = kept[0], x1 = kept[1], x2 = kept[2], q0 = kept[3], q1 = kept[4], q2 = kept[5], h = kept[6];
        lambda /= 2;
        continue;
      }
      if (!(std::fabs(q2 / Divisor(q1)) >= 10) || halvings == kMaxHalvings) break;
      lambda /= 2;
      h /= 2;
    }
    const bool settled =
        std::fabs(x1) < eps ? std::fabs(x2) <= eps : std::fabs(x2 - x1) / std::fabs(x1) <= eps;
    if (settled || steps >= budget) return x2;
  }
}

}  // namespace

void MullerRoot(std::int32_t budget, std::int32_t& count, const ScalarFunction& f, long double tol,
                long double& x) {
  count = 0;
  long double x0 = -1, x1 = 1, x2 = 0, h = -1;
  if (x != 0) {
    x0 = 0.9L * x;
    x1 = 1.1L * x;
    x2 = x;
    h = -0.1L * x;
  }
  long double lambda = -0.5L;
  for (;;) {
    const long double f0 = f(x0), f1 = f(x1), f2 = f(x2);
    if (++count > budget) {
      x = kMullerFailed;
      return;
    }
    const long double delta = lambda + 1;
    const long double g = lambda * lambda * f0 - delta * delta * f1 + (lambda + delta) * f2;
    const long double D = g * g - 4 * f2 * delta * lambda * (lambda * f0 - delta * f1 + f2);
    const long double r = D > 0 ? std::sqrt(D) : 0;
    long double denominator = std::fabs(g + r) > std::fabs(g - r) ? g + r : g - r;
    if (denominator == 0) denominator = 1;
    lambda = -2 * f2 * delta / denominator;
    long double next = 0;
    for (int halvings = 0;; ++halvings) {
      const long double before = h;
      h *= lambda;
      next = x2 + h;
      const long double fn = f(next);
      if (std::fabs(fn) <= tol) {
        x = next;
        return;
      }
      if (!(std::fabs(fn) > 10 * std::fabs(f2))) break;
      if (halvings == kMaxHalvings) {
        x = kMullerFailed;
        return;
      }
      // The next try is half this step from the same point: the halved
      // factor applied to the step just taken would lengthen it again
      // wherever the factor exceeds 2, and a steep function would overflow.
      lambda /= 2;
      h = before;
    }
    x0 = x1;
    x1 = x2;
    x2 = next;
  }
}

void MullerRootScan(std::int32_t budget, std::int32_t m, long double a, long double b, long double c,
                    long double eps, const ScalarFunction& f, arraydd& roots, arraydd& flags) {
  const std::size_t size = static_cast<std::size_t>(std::max(m, 0)) + 1;
  if (roots.size() < size) roots.resize(size);
  if (flags.size() < size) flags.resize(size);
  for (std::int32_t i = 1; i <= m; ++i) roots[i] = flags[i] = 0;
  Deflated q(f, roots, eps);
  for (std::int32_t i = 1; i <= m; ++i) {
    q.SetSlot(i);
    roots[i] = ScanSlot(budget, a, b, c, eps, q);
  }
  for (std::int32_t i = 1; i <= m; ++i) flags[i] = std::fabs(f(roots[i])) <= eps ? 1 : 0;
}

}  // namespace numora
