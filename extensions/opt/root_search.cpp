#include "extensions/opt/root_search.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "extensions/common/continued_fraction_root.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/geometric_spacing.h"

namespace numora::qnopt {

namespace {

// The evaluations the search of the grid intervals may spend, per grid point.
constexpr int64_t kExaminedPerGridPoint = 64;

// How far log |f| may depart from a straight line across a piece of a grid
// interval for |f| to count as running smoothly across it.
constexpr double kSmoothLog = 0.1;

// The most steps that make a bisected root's residual smaller.
constexpr int kPolishSteps = 8;

// A continued-fraction run counts only when it stopped before its tenth pass.
constexpr int kLastPass = 10;

// Steps of a descent along |f| (each twice as long as the one before): enough
// to cross from the smallest magnitude tried to the widest range.
constexpr int kDescentSteps = 400;

// The magnitude of a value, a value that is not finite counting as infinitely large.
double Magnitude(double y) { return std::isfinite(y) ? std::fabs(y) : INFINITY; }

// The middle of a and b, also where their sum overflows.
double Middle(double a, double b) {
  const double m = (a + b) / 2;
  return std::isfinite(m) ? m : a / 2 + b / 2;
}

// Whether b is zero or lies on the other side of zero from a (both finite).
bool Crosses(double a, double b) { return std::isfinite(b) && (b == 0 || (a < 0) != (b < 0)); }

enum class Attempt { NotConverged, Known, New };

template <class F>
class Search {
 public:
  Search(const RootSearchSettings& settings, const F& f, RootList& roots)
      : settings_(settings), f_(f), roots_(roots), eps_(settings.accept.eps) {}

  void Run() {
    const double a = settings_.accept.lower;
    const double b = settings_.accept.upper;
    const double m = settings_.min0;
    const int64_t n = settings_.grid_points;
    if (a > 0) {
      Scan(1, a, b, n);
    } else if (b < 0) {
      Scan(-1, -b, -a, n);
    } else if (a == 0) {
      Try(0);
      if (b >= m) Scan(1, m, b, n);
    } else if (b == 0) {
      Try(0);
      if (-a >= m) Scan(-1, m, -a, n);
    } else {
      Try(0);
      Scan(1, m, b, n / 2);
      Scan(-1, m, -a, n / 2);
    }
  }

 private:
  bool Stopped() {
    if (!stopped_ && ext::RunErrorPending()) stopped_ = true;
    return stopped_;
  }

  // f, or nothing once the engine has stopped (its answers are meaningless then).
  std::optional<double> Value(double x) {
    if (Stopped()) return std::nullopt;
    ++evaluations_;
    const double y = f_(x);
    if (Stopped()) return std::nullopt;
    return y;
  }

  // Records a candidate root; true when it became a new entry.
  //
  // A candidate is the same root as an entry by the list's tolerances, or
  // when f stays within the accuracy asked (eps) between the two: a double
  // root, or a root at 0 approached from 1e-50, is then one entry and not a
  // cluster of them. Only a confirmed candidate may take an entry's place.
  //
  // With exactness on, a candidate must be a root and not only a small
  // value: only a bracketed sign change confirms itself. One with only a
  // small residual is followed downhill along |f|: it stands when f changes
  // sign beside it or |f| has a valley there; when the descent meets a sign
  // change, a zero or a valley further away, that root is recorded instead;
  // when |f| keeps falling to the end of the range (the tail of 1/x), there
  // is no root. An exact zero stands when f leaves zero on both sides of it
  // within the range (the underflow of exp(-x^2) to 0 far out is no root).
  bool Record(double x, double y, bool confirmed) {
    if (!settings_.accept.exact) confirmed = true;
    if (!roots_.Admits(x, y)) return false;
    if (const std::optional<std::size_t> same = roots_.SameEntry(x)) {
      roots_.Merge(*same, x, y);
      return false;
    }
    for (const std::optional<std::size_t> neighbour : {roots_.Below(x), roots_.Above(x)}) {
      if (!neighbour) continue;
      const std::optional<bool> same = StaysSmallBetween(x, roots_.Entries()[*neighbour].x);
      if (!same) return false;
      if (*same) {
        if (confirmed) roots_.Merge(*neighbour, x, y);
        return false;
      }
    }
    if (!confirmed) {
      if (y == 0) {
        if (!ZeroStandsAlone(x)) return false;
      } else {
        const std::optional<std::pair<double, double>> found = Descend(x, y);
        if (!found) return false;
        if (found->first != x) return Record(found->first, found->second, found->second != 0);
      }
    }
    roots_.Insert(x, y);
    return true;
  }

  // Whether |f| stays below eps between two roots, judged at three points
  // (at fractions that no evenly spaced row of roots hits all of); nothing
  // when the engine stopped.
  std::optional<bool> StaysSmallBetween(double a, double b) {
    for (const double t : {0.381966011250105, 0.618033988749895, 0.5}) {
      const std::optional<double> y = Value(a + t * (b - a));
      if (!y) return std::nullopt;
      if (!(std::fabs(*y) < eps_)) return false;
    }
    return true;
  }

  double Inside(double t) const {
    return std::min(settings_.accept.upper, std::max(settings_.accept.lower, t));
  }

  // The first step of a look around x: the list's sameness scale, and never
  // below the smallest magnitude tried.
  double Reach(double x) const {
    const RootAcceptance& a = settings_.accept;
    return std::max({a.same_eps * std::fabs(x), a.same_abs, settings_.min0});
  }

  // Follows |f| downhill from a candidate x (f(x) = y, not 0) in steps that
  // start at Reach(x) and double: the root it leads to, or nothing when |f|
  // keeps falling to the end of the range.
  std::optional<std::pair<double, double>> Descend(double x, double y) {
    const double delta = Reach(x);
    const double xl = Inside(x - delta);
    const double xr = Inside(x + delta);
    // A side that does not move lies at the end of the range.
    double yl = 0, yr = 0;
    if (xl != x) {
      const std::optional<double> v = Value(xl);
      if (!v) return std::nullopt;
      yl = *v;
      if (Crosses(y, yl)) return std::make_pair(x, y);
    }
    if (xr != x) {
      const std::optional<double> v = Value(xr);
      if (!v) return std::nullopt;
      yr = *v;
      if (Crosses(y, yr)) return std::make_pair(x, y);
    }
    const bool falls_left = xl != x && Magnitude(yl) < std::fabs(y);
    const bool falls_right = xr != x && Magnitude(yr) < std::fabs(y);
    if (!falls_left && !falls_right) {
      // The bottom of a valley of |f|; at the end of the range it may only
      // go on falling outside it.
      if (xl != x && xr != x) return std::make_pair(x, y);
      return std::nullopt;
    }
    const double direction = falls_right && (!falls_left || std::fabs(yr) < std::fabs(yl)) ? 1 : -1;
    double p = direction > 0 ? xr : xl;
    double yp = direction > 0 ? yr : yl;
    double step = delta;
    for (int k = 0; k < kDescentSteps; ++k) {
      step *= 2;
      const double q = Inside(p + direction * step);
      if (q == p) return std::nullopt;  // still falling where the range ends
      const std::optional<double> yq = Value(q);
      if (!yq || !std::isfinite(*yq)) return std::nullopt;
      if (*yq == 0) return std::make_pair(q, *yq);
      if (Crosses(yp, *yq)) return Bisect(p, yp, q, *yq);
      if (std::fabs(*yq) > std::fabs(yp)) return std::make_pair(p, yp);
      p = q;
      yp = *yq;
    }
    return std::nullopt;
  }

  // Whether f, zero at x, takes another value on each side of x that lies
  // within the range. Beside a root other than 0 it must do so within
  // Reach(x): a zero that stretches farther is an underflow, no root (exp(x)
  // is 0 from -745 down to the range's end at -1e50). Around 0 the steps
  // from Reach(0) double until f leaves zero or the range ends (x^7 is 0 up
  // to 1e-44).
  bool ZeroStandsAlone(double x) {
    for (const double direction : {-1.0, 1.0}) {
      if (Inside(x + direction * Reach(x)) == x) continue;  // x ends the range on this side
      bool leaves_zero = false;
      for (double step = Reach(x); !leaves_zero; step *= 2) {
        const double q = Inside(x + direction * step);
        const std::optional<double> y = Value(q);
        if (!y) return false;
        leaves_zero = *y != 0;
        if (x != 0) break;
        if (q == Inside(q + direction * step)) break;  // at the end of the range
      }
      if (!leaves_zero) return false;
    }
    return true;
  }

  // A continued-fraction run from t; a converged result is evaluated and recorded.
  Attempt Try(double t) {
    if (Stopped()) return Attempt::NotConverged;
    double x = t;
    const int pass = ext::ContinuedFractionRoot(f_, x, eps_, kRootSearchZ);
    if (pass >= kLastPass) return Attempt::NotConverged;
    const std::optional<double> y = Value(x);
    if (!y) return Attempt::NotConverged;
    return Record(x, *y, false) ? Attempt::New : Attempt::Known;
  }

  // Bisection of a sign change between left (value yl) and right (value
  // yr). A sign change whose value grows as the bracket shrinks, beyond both
  // ends, is a pole, not a root. With exactness on, the root must have a
  // small residual to be kept: a bracket narrower than eps relative to its
  // middle is bisected further, until the residual is below eps or the ends
  // are neighbouring doubles, and a residual below eps is then made as small
  // as the bracket allows (Polish).
  std::optional<std::pair<double, double>> Bisect(double left, double yl, double right, double yr) {
    const double largest_end = std::max(Magnitude(yl), Magnitude(yr));
    const auto root = [&](double x, double y) -> std::optional<std::pair<double, double>> {
      if (!(std::fabs(y) < eps_ || Magnitude(y) <= largest_end)) return std::nullopt;
      return std::make_pair(x, y);
    };
    const bool exact = settings_.accept.exact;
    for (;;) {
      if (Stopped()) return std::nullopt;
      const double mid = Middle(left, right);
      if (!std::isfinite(mid)) return std::nullopt;
      // The last tests end a bisection whose ends are neighbouring doubles,
      // which a tolerance below the double's precision would never reach.
      const bool narrow = std::fabs((right - left) / mid) < eps_;
      if (mid == 0 || (narrow && !exact) || mid == left || mid == right) {
        const std::optional<double> y = Value(mid);
        if (!y) return std::nullopt;
        return root(mid, *y);
      }
      const std::optional<double> y = Value(mid);
      if (!y || !std::isfinite(*y)) return std::nullopt;
      if (std::fabs(*y) < eps_) {
        if (!exact) return root(mid, *y);
        const std::pair<double, double> polished = Polish(left, yl, right, yr, mid, *y);
        return root(polished.first, polished.second);
      }
      if ((*y < 0) == (yl < 0)) {
        left = mid;
        yl = *y;
      } else {
        right = mid;
        yr = *y;
      }
    }
  }

  // A few steps of regula falsi with the Illinois change inside the bracket
  // a..b (values ya, yb of opposite signs) that holds x (value y): a simple
  // root is reached to about the double's precision in a handful of steps,
  // and no step leaves the bracket. The point with the smallest residual.
  std::pair<double, double> Polish(double a, double ya, double b, double yb, double x, double y) {
    std::pair<double, double> best(x, y);
    if (y == 0) return best;
    if ((y < 0) == (ya < 0)) {
      a = x;
      ya = y;
    } else {
      b = x;
      yb = y;
    }
    int kept = 0;  // the end kept by the last step: -1 a, 1 b
    for (int k = 0; k < kPolishSteps && !Stopped(); ++k) {
      const double t = b - yb * ((b - a) / (yb - ya));
      if (!(t > std::min(a, b) && t < std::max(a, b))) break;
      const std::optional<double> yt = Value(t);
      if (!yt || !std::isfinite(*yt)) break;
      if (std::fabs(*yt) < std::fabs(best.second)) best = {t, *yt};
      if (*yt == 0) break;
      if ((*yt < 0) == (ya < 0)) {
        a = t;
        ya = *yt;
        if (kept == 1) yb /= 2;
        kept = 1;
      } else {
        b = t;
        yb = *yt;
        if (kept == -1) ya /= 2;
        kept = -1;
      }
    }
    return best;
  }

  // Splits a grid interval at midpoints for as long as the runs from them
  // find new roots: left part first, then the right one.
  void Split(double left, double right) {
    std::vector<std::pair<double, double>>& pending = pending_;
    pending.assign(1, {left, right});
    while (!pending.empty()) {
      if (Stopped()) return;
      const auto [l, r] = pending.back();
      pending.pop_back();
      const double mid = Middle(l, r);
      if (Try(mid) != Attempt::New) continue;
      pending.emplace_back(mid, r);
      pending.emplace_back(l, mid);
    }
  }

  // A grid interval or a part of one, with f's values at its ends.
  struct Piece {
    double a, ya, b, yb;
  };

  // The point a fraction t of the way across a piece: on the logarithmic
  // scale where the ends' magnitudes differ by more than a factor of 2 (the
  // grid's own scale), else on the linear one. Both ends lie on one side of 0.
  static double PointAcross(const Piece& p, double t) {
    const double small = std::min(std::fabs(p.a), std::fabs(p.b));
    const double large = std::max(std::fabs(p.a), std::fabs(p.b));
    if (small > 0 && large > 2 * small) {
      const double la = std::log(std::fabs(p.a));
      const double lb = std::log(std::fabs(p.b));
      return (p.a < 0 ? -1 : 1) * std::exp(la + t * (lb - la));
    }
    return p.a + t * (p.b - p.a);
  }

  // Whether y, f's value at PointAcross(p, t) of a piece whose ends have
  // values of one sign, lies on the run of |f| across the piece: of the
  // same sign, and with its logarithm departing from the straight line
  // between those at the ends (on the scale of PointAcross) by no more than
  // kSmoothLog. Far from roots the logarithm of |f| is nearly straight on
  // that scale; toward a root, or a pair of roots between the samples, it
  // falls steeply.
  static bool OnTheRun(const Piece& p, double t, double y) {
    if (!std::isfinite(y) || y == 0 || (y < 0) != (p.ya < 0)) return false;
    const double line = (1 - t) * std::log(std::fabs(p.ya)) + t * std::log(std::fabs(p.yb));
    return std::fabs(std::log(std::fabs(y)) - line) <= kSmoothLog;
  }

  void BisectAndRecord(double left, double yl, double right, double yr) {
    if (const auto root = Bisect(left, yl, right, yr)) Record(root->first, root->second, true);
  }

  // Looks for the roots inside the pieces queued, splitting them breadth
  // first, with at most `budget` evaluations of f (bisections included).
  //
  // A piece whose ends share their sign is split in three while |f| does not
  // run smoothly across it (OnTheRun at both points of division), so that
  // two roots between grid points show as sign changes; two points, unlike
  // one, are seldom both where a dip of |f| between them passes unseen.
  // A piece whose ends differ in sign is halved until it is narrower than the
  // sameness scale (so that three roots inside show as three sign changes),
  // then bisected. A piece that ends at a zero (a root) is halved down to
  // the sameness scale as well; a piece zero at both ends, or with a value
  // that is not finite and no sign change, is left. The search ends when
  // the budget is spent (a function that changes sign all over the range,
  // such as sin(x) out to 1e50, would split pieces without end) or the root
  // list is full.
  void Examine(int64_t budget) {
    std::deque<Piece>& pieces = pieces_;
    const int64_t end = evaluations_ + budget;
    while (!pieces.empty()) {
      if (Stopped() || roots_.Full() || evaluations_ >= end) return;
      const Piece p = pieces.front();
      pieces.pop_front();
      if (std::isnan(p.ya) || std::isnan(p.yb) || (p.ya == 0 && p.yb == 0)) continue;
      const bool change = p.ya != 0 && p.yb != 0 && (p.ya < 0) != (p.yb < 0);
      if (!change && !(std::isfinite(p.ya) && std::isfinite(p.yb))) continue;
      const bool same_sign = !change && p.ya != 0 && p.yb != 0;
      const int parts = same_sign ? 3 : 2;
      double at[3] = {p.a, 0, 0};
      for (int i = 1; i < parts; ++i) at[i] = PointAcross(p, static_cast<double>(i) / parts);
      bool narrow = std::fabs(p.b - p.a) <= Reach(at[1]);
      for (int i = 1; i < parts; ++i) narrow = narrow || at[i] == at[i - 1] || at[i] == p.b;
      if (narrow) {
        if (change) BisectAndRecord(p.a, p.ya, p.b, p.yb);
        continue;
      }
      double values[3] = {p.ya, 0, 0};
      bool smooth = same_sign;
      for (int i = 1; i < parts; ++i) {
        const std::optional<double> y = Value(at[i]);
        if (!y) return;
        if (*y == 0) Record(at[i], 0, false);
        values[i] = *y;
        smooth = smooth && OnTheRun(p, static_cast<double>(i) / parts, *y);
      }
      if (smooth) continue;
      for (int i = 0; i < parts; ++i)
        pieces.push_back(
            {at[i], values[i], i + 1 < parts ? at[i + 1] : p.b, i + 1 < parts ? values[i + 1] : p.yb});
    }
  }

  // One side: sign s, magnitudes u to v on a geometric grid of k points.
  void Scan(double s, double u, double v, int64_t k) {
    if (Stopped()) return;
    if (u == v) {
      Try(s * u);
      return;
    }
    const GeometricSpacing spacing(u, v, k);
    const auto grid = [&](int64_t i) { return s * spacing(i); };

    // f at every grid point; an exact zero there is a candidate root.
    pieces_.clear();
    double x1 = grid(0);
    std::optional<double> y1 = Value(x1);
    if (!y1) return;
    for (int64_t i = 1; i < k; ++i) {
      const double x2 = grid(i);
      const std::optional<double> y2 = Value(x2);
      if (!y2) return;
      pieces_.push_back({x1, *y1, x2, *y2});
      x1 = x2;
      y1 = y2;
    }
    for (const Piece& p : pieces_) {
      if (p.ya == 0) Record(p.a, 0, false);
      if (Stopped()) return;
    }
    if (pieces_.back().yb == 0) Record(pieces_.back().b, 0, false);
    Examine(kExaminedPerGridPoint * k);

    // The first grid point from below and from above whose run converges.
    int64_t low = -1;
    for (int64_t i = 0; i < k && !Stopped(); ++i)
      if (Try(grid(i)) != Attempt::NotConverged) {
        low = i;
        break;
      }
    if (low < 0) return;
    int64_t high = -1;
    for (int64_t i = k - 1; i >= 0 && !Stopped(); --i)
      if (Try(grid(i)) != Attempt::NotConverged) {
        high = i;
        break;
      }

    for (int64_t i = low + 1; i <= high && !Stopped(); ++i) Split(grid(i - 1), grid(i));
  }

  const RootSearchSettings& settings_;
  const F& f_;
  RootList& roots_;
  const double eps_;
  bool stopped_ = false;
  std::vector<std::pair<double, double>> pending_;  // Split's parts still to try, kept between intervals
  std::deque<Piece> pieces_;                        // Examine's pieces still to look into
  int64_t evaluations_ = 0;                         // of f, so far
};

}  // namespace

void SearchRoots(const RootSearchSettings& settings, const RootFunction& f, RootList& roots) {
  Search<RootFunction>(settings, f, roots).Run();
}

void SearchRoots(const RootSearchSettings& settings, const ScriptRootFunction& f, RootList& roots) {
  // Every call of the search runs on this thread: its stack is looked up once.
  ScriptRootFunction on_this_thread = f;
  const ext::KernelApi& kernel = ext::Kernel();
  if (!on_this_thread.call_on && kernel.CallerStack && kernel.RealCalDoubleOn) {
    on_this_thread.stack = kernel.CallerStack();
    on_this_thread.call_on = kernel.RealCalDoubleOn;
  }
  Search<ScriptRootFunction>(settings, on_this_thread, roots).Run();
}

}  // namespace numora::qnopt
