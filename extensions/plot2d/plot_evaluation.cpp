/*
 * Turns the plot's items into point arrays by calling their script functions, then fits the axis
 * ranges to them. EvaluateItems handles functions, parametric curves, implicit curves and arrays
 * fetched once, while RefreshDynamicArrays handles the two array kinds that are fetched
 * repeatedly. Both look the function up again before calling it and remove an item whose function
 * no longer fits. A script may change the plot while it runs, so after a call the code checks that
 * the item is still in the state before it goes on. ApplyAutomaticRanges then reads the ranges
 * stored with the points.
 */
#include "extensions/plot2d/plot_evaluation.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "extensions/common/continued_fraction_root.h"
#include "extensions/plot2d/plot_keywords.h"

namespace numora::plot2d {

namespace {

// The smallest and largest finite coordinates of the item's points.
void SetRanges(PlotItem& item, bool x_from_plot, const PlotState& state) {
  bool any = false;
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  for (std::size_t i = 0; i < item.Count(); ++i) {
    const double x = item.x[i];
    const double y = item.y[i];
    // A point counts only when both coordinates are finite, so a pole in y does not let its x
    // widen the range either.
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    if (!any) {
      xlo = xhi = x;
      ylo = yhi = y;
      any = true;
    } else {
      xlo = std::min(xlo, x);
      xhi = std::max(xhi, x);
      ylo = std::min(ylo, y);
      yhi = std::max(yhi, y);
    }
  }
  item.has_range = any;
  item.NoteNewPoints();
  // A function of x is sampled across the whole plot, so its x range is the plot's, even where its
  // values are not finite.
  if (x_from_plot) {
    xlo = state.xmin;
    xhi = state.xmax;
  }
  item.xlo = xlo;
  item.xhi = xhi;
  item.ylo = ylo;
  item.yhi = yhi;
}

void ClearPoints(PlotItem& item) {
  item.x.clear();
  item.y.clear();
  item.has_arrays = false;
  item.has_range = false;
  item.NoteNewPoints();
}

// Points of a function of one variable or a parametric curve.
bool Sample(PlotState& state, PlotItem& item, ScriptEngine& engine, const FunctionRef& f) {
  const bool parametric = item.kind == kIpfun;
  const int32_t n = item.points;
  if (n < 1) return false;
  double a = state.xmin, b = state.xmax;
  if (parametric) {
    // The ends of the parameter range may be given in either order.
    a = std::min(item.range_a, item.range_b);
    b = std::max(item.range_a, item.range_b);
  }
  ClearPoints(item);
  try {
    for (int32_t i = 0; i < n; ++i) {
      // A run error ends the sampling, but the points found so far are kept and the item counts as
      // evaluated.
      if (engine.RunErrorPending()) break;
      const double t = SamplePosition(a, b, i, n);
      f.params[0] = t;
      const double v = engine.Call(f, f.params);
      // The caller's snapshot still holds the item, so its address can be compared even after the
      // script removed it.
      if (state.IndexOf(&item) < 0) return true;  // taken out by the function itself
      // A parametric function gets t in its first parameter and leaves x and y in its second and
      // third; its return value is not used.
      item.x.push_back(parametric ? f.params[1] : t);
      item.y.push_back(parametric ? f.params[2] : v);
    }
  } catch (const std::bad_alloc&) {
    ClearPoints(item);
    return false;
  }
  item.has_arrays = true;
  SetRanges(item, !parametric, state);
  return true;
}

// The first n elements of the two arrays the function left in its first two
// parameters; n is its third parameter.
bool TakeArrays(PlotState& state, PlotItem& item, ScriptEngine& engine, const FunctionRef& f) {
  const double* xs = nullptr;
  const double* ys = nullptr;
  int64_t nx = 0, ny = 0;
  if (!engine.ArrayValues(f.params[0], xs, nx) || !engine.ArrayValues(f.params[1], ys, ny) || nx != ny)
    return false;
  const double wanted = std::trunc(f.params[2]);
  // The range is tested as a double before the cast, which would be undefined for NaN or huge
  // values. Such counts give 0 points, as does a count above the array length: with 5 elements,
  // 2.7 takes 2 and 7 takes none.
  const int64_t n = wanted >= 1 && wanted <= static_cast<double>(nx) ? static_cast<int64_t>(wanted) : 0;
  try {
    item.x.assign(xs, xs + n);
    item.y.assign(ys, ys + n);
  } catch (const std::bad_alloc&) {
    ClearPoints(item);
    return false;
  }
  item.has_arrays = true;
  SetRanges(item, false, state);
  return true;
}

// The implicit curve f(x, y) = 0 along sweep lines.
class ImplicitSweep {
 public:
  // The first limit is twice the requested points, at least 2 and at most dots_max: 100 points
  // give 200. Add raises it when it is reached.
  ImplicitSweep(PlotState& state, PlotItem& item, ScriptEngine& engine, const FunctionRef& f)
      : state_(state), item_(item), engine_(engine), f_(f) {
    a_ = std::min(item.range_a, item.range_b);
    b_ = std::max(item.range_a, item.range_b);
    const int64_t wanted = std::max<int64_t>(2 * static_cast<int64_t>(std::max(item.points, 0)), 2);
    capacity_ = std::min<int64_t>(wanted, item.dots_max);
  }

  bool Run() {
    ClearPoints(item_);
    // Half the requested number of sweep lines runs in each direction: 100 points give 50 lines at
    // fixed x, then 50 at fixed y. Sweeping both ways also finds parts of the curve that run
    // nearly parallel to one set of lines.
    const int32_t h = std::max(item_.points / 2, 2);
    const double xmin = state_.xmin, xmax = state_.xmax;
    // Two roots on a line count as the same when they differ by no more than 1/3000 of the swept
    // range, so a range of 3 gives 0.001.
    const double dy = std::fabs(b_ - a_) / 3000;
    const double dx = std::fabs(xmax - xmin) / 3000;
    for (int32_t i = 0; i < h && !Stopped(); ++i) Line(SamplePosition(xmin, xmax, i, h), a_, b_, dy, true);
    for (int32_t i = 0; i < h && !Stopped(); ++i) Line(SamplePosition(a_, b_, i, h), xmin, xmax, dx, false);
    if (gone_) return true;
    item_.has_arrays = true;
    // From here on, points holds the number of points found instead of the number asked for.
    item_.points = static_cast<int32_t>(item_.Count());
    SetRanges(item_, false, state_);
    return true;
  }

 private:
  bool Stopped() const { return full_ || gone_ || engine_.RunErrorPending(); }

  // One sweep line at `fixed` (x when in_y, else y); roots of the other
  // coordinate within lo..hi.
  void Line(double fixed, double lo, double hi, double tolerance, bool in_y) {
    line_start_ = item_.Count();
    double r;
    const bool from_lo = Root(fixed, lo, in_y, r) && Add(fixed, r, in_y);
    if (Stopped()) return;
    const bool from_hi = Root(fixed, hi, in_y, r) && Add(fixed, r, in_y);
    if (Stopped()) return;
    const double mid = (lo + hi) / 2;
    // The middle is tried only when an end gave no root, so at most two points exist on this line
    // afterwards.
    if (!(from_lo && from_hi)) {
      if (Root(fixed, mid, in_y, r)) Add(fixed, r, in_y);
      if (Stopped()) return;
    }
    // With fewer than two roots, the line is not searched further.
    if (item_.Count() - line_start_ < 2) return;
    const auto& other = in_y ? item_.y : item_.x;
    const std::size_t last = item_.Count() - 1;
    // Both starts led to the same root: the duplicate is dropped and the line is taken to have no
    // other.
    if (std::fabs(other[last] - other[last - 1]) <= tolerance) {
      item_.x.pop_back();
      item_.y.pop_back();
      return;
    }
    Search(fixed, lo, mid, lo, hi, tolerance, in_y);
    Search(fixed, mid, hi, lo, hi, tolerance, in_y);
  }

  // Further roots between lo and hi; range_lo..range_hi is where roots count.
  void Search(double fixed, double lo, double hi, double range_lo, double range_hi, double tolerance,
              bool in_y) {
    // Starts from the middle of the interval and stops at a failed, outside or already known root.
    // A new root r splits the interval: the left part is searched by recursion, the right part by
    // the next round. With 0 to 4 and r = 3, it recurses into 0 to 3 and then starts again at 3.5.
    // A round continues only with a root farther than the tolerance from those on this line.
    for (;;) {
      if (Stopped()) return;
      double r;
      if (!Root(fixed, (lo + hi) / 2, in_y, r) || r < range_lo || r > range_hi) return;
      const auto& other = in_y ? item_.y : item_.x;
      for (std::size_t j = line_start_; j < item_.Count(); ++j)
        if (std::fabs(other[j] - r) <= tolerance) return;
      if (!Add(fixed, r, in_y)) return;
      Search(fixed, lo, r, range_lo, range_hi, tolerance, in_y);
      lo = r;
    }
  }

  // Solves for one coordinate while the other stays fixed. Both parameters are written before each
  // call, since the script may have changed them.
  bool Root(double fixed, double start, bool in_y, double& root) {
    double* params = f_.params;
    const ext::RootEvaluator evaluate = [&](double trial) {
      params[in_y ? 0 : 1] = fixed;
      params[in_y ? 1 : 0] = trial;
      return engine_.Call(f_, params);
    };
    root = start;
    const int pass = ext::ContinuedFractionRoot(evaluate, root, item_.precision, kRootZeroDivisor);
    // The solver calls the script many times, so the check for a removed item comes after it has
    // finished.
    if (state_.IndexOf(&item_) < 0) gone_ = true;
    return pass != 10 && std::isfinite(root) && !gone_;
  }

  bool Add(double fixed, double r, bool in_y) {
    if (static_cast<int64_t>(item_.Count()) >= capacity_) {
      // The limit doubles until dots_max stops it: with dots_max 300, a limit of 200 grows to 300,
      // and the next point past that marks the sweep as full, which ends it with the points found.
      const int64_t grown = std::min<int64_t>(2 * static_cast<int64_t>(item_.Count()), item_.dots_max);
      if (grown <= static_cast<int64_t>(item_.Count())) {
        full_ = true;
        return false;
      }
      capacity_ = grown;
    }
    try {
      item_.x.push_back(in_y ? fixed : r);
      item_.y.push_back(in_y ? r : fixed);
    } catch (const std::bad_alloc&) {
      full_ = true;
      return false;
    }
    return true;
  }

  PlotState& state_;
  PlotItem& item_;
  ScriptEngine& engine_;
  FunctionRef f_;
  double a_ = 0, b_ = 0;
  int64_t capacity_ = 0;
  std::size_t line_start_ = 0;
  bool full_ = false;
  bool gone_ = false;
};

int RequiredParams(int32_t kind) {
  switch (kind) {
    case kIufun:
      return 1;
    case kIifun:
      return 2;
    case kIgarray:
    case kIpfun:
      return 3;
    default:
      return 4;
  }
}

// kGone removes the item silently; kReport removes it and makes the caller return true.
enum class Check { kOk, kGone, kReport };

// The item's function looked up again by its handle.
Check LookUp(const PlotItem& item, ScriptEngine& engine, FunctionRef& f) {
  if (!engine.FunctionByHandle(item.function, f)) return Check::kGone;
  // A handle may by now belong to another function, so the name is compared too. Names longer than
  // kMaxName are compared by their first kMaxName characters.
  std::u16string name = engine.FunctionName(f);
  if (name.size() > kMaxName) name.resize(kMaxName);
  if (name != item.name) return Check::kReport;
  if (f.ParamCount() != RequiredParams(item.kind) || !f.params) return Check::kReport;
  return Check::kOk;
}

}  // namespace

// Spreads n positions evenly from a to b, both included: 0 to 1 with n = 5 gives 0.5 at i = 2. The
// last position is b itself, free of rounding, and n = 1 gives a. The minimum keeps rounding from
// passing b, which requires a <= b.
double SamplePosition(double a, double b, int32_t i, int32_t n) {
  if (i >= n - 1) return n > 1 ? b : a;
  return std::min(a + i * ((b - a) / (n - 1)), b);
}

bool EvaluateItems(PlotState& state, ScriptEngine& engine) {
  state.selected_item = -1;
  bool reported = false;
  // A copy, because the scripts called below may add or remove items. Added items wait for the
  // next evaluation, and removed ones are skipped by the IndexOf test.
  const auto snapshot = state.items;
  for (const auto& held : snapshot) {
    PlotItem& item = *held;
    if (state.IndexOf(&item) < 0 || item.kind == kIiarray || item.kind == kIoarray) continue;
    FunctionRef f;
    const Check check = LookUp(item, engine, f);
    if (check != Check::kOk) {
      reported = reported || check == Check::kReport;
      state.Remove(&item);
      continue;
    }
    bool ok = true;
    switch (item.kind) {
      case kIgarray:
        engine.Call(f, f.params);
        if (state.IndexOf(&item) < 0) continue;
        ok = TakeArrays(state, item, engine, f);
        break;
      case kIufun:
      case kIpfun:
        ok = Sample(state, item, engine, f);
        break;
      case kIifun:
        ok = ImplicitSweep(state, item, engine, f).Run();
        break;
    }
    if (!ok) {
      reported = true;
      state.Remove(&item);
    }
  }
  return reported;
}

bool RefreshDynamicArrays(PlotState& state, ScriptEngine& engine, RefreshMode mode) {
  state.selected_item = -1;
  bool reported = false;
  const auto snapshot = state.items;
  for (const auto& held : snapshot) {
    PlotItem& item = *held;
    if (state.IndexOf(&item) < 0 || (item.kind != kIiarray && item.kind != kIoarray)) continue;
    // A timer refresh skips items that have been switched off; in another mode they are refreshed
    // too.
    if (mode == RefreshMode::kTimer && !item.active) continue;
    FunctionRef f;
    const Check check = LookUp(item, engine, f);
    if (check != Check::kOk) {
      reported = reported || check == Check::kReport;
      state.Remove(&item);
      continue;
    }
    const double result = engine.Call(f, f.params);
    if (state.IndexOf(&item) < 0) continue;
    // A result of 0 ends the timer refreshes of this item, but the arrays from this last call are
    // still taken.
    if (mode == RefreshMode::kTimer && result == 0) item.active = false;
    if (!TakeArrays(state, item, engine, f)) {
      reported = true;
      state.Remove(&item);
      continue;
    }
    // These kinds have four parameters, as LookUp checked, so the fourth can be read here.
    item.precision = f.params[3];
  }
  return reported;
}

bool AnyActiveInputArray(const PlotState& state) {
  return std::any_of(state.items.begin(), state.items.end(),
                     [](const auto& item) { return item->kind == kIiarray && item->active; });
}

// Switches arrays that returned 0 earlier back on for the timer.
void ActivateInputArrays(PlotState& state) {
  for (auto& item : state.items)
    if (item->kind == kIiarray) item->active = true;
}

namespace {

// Gives a range of zero width some extent around its value: 10 becomes 9 to 11, -10 becomes -11 to
// -9. Zero needs its own case, because scaling it would leave it at zero.
void Widen(double& lo, double& hi) {
  if (lo != hi) return;
  const double v = lo;
  if (v == 0) {
    lo = -0.1;
    hi = 0.1;
  } else if (v > 0) {
    lo = 0.9 * v;
    hi = 1.1 * v;
  } else {
    lo = 1.1 * v;
    hi = 0.9 * v;
  }
}

}  // namespace

void ApplyAutomaticRanges(PlotState& state) {
  if (state.y_dynamic) {
    bool any = false;
    for (const auto& item : state.items) {
      if (!item->visible || !item->has_range) continue;
      // The first usable item replaces the old limits and later ones widen them, so the range can
      // also shrink. Without a usable item the old limits stay.
      state.ymin = any ? std::min(state.ymin, item->ylo) : item->ylo;
      state.ymax = any ? std::max(state.ymax, item->yhi) : item->yhi;
      any = true;
    }
  }
  if (state.x_dynamic) {
    bool any = false;
    for (const auto& item : state.items) {
      // Curves sampled over the plot's x range are left out because that range would only confirm
      // itself; the arrays bring x values of their own.
      if (!item->visible || !item->has_range || (item->kind != kIiarray && item->kind != kIoarray)) continue;
      state.xmin = any ? std::min(state.xmin, item->xlo) : item->xlo;
      state.xmax = any ? std::max(state.xmax, item->xhi) : item->xhi;
      any = true;
    }
  }
  // Applied to fixed ranges as well, so neither axis is left with equal limits.
  Widen(state.xmin, state.xmax);
  Widen(state.ymin, state.ymax);
}

}  // namespace numora::plot2d
