#include "extensions/opt/coordinate_scan.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "extensions/opt/continued_fraction_refine.h"
#include "extensions/opt/kept_objective.h"
#include "extensions/opt/point_checks.h"

namespace numora::qnopt {

namespace {

// Halvings of the line along which a refined point the constraint does not
// admit is pulled back.
constexpr int kPullBackSteps = 40;

struct Visited {
  std::vector<double> x;
  double expand;
};

class Scanner {
 public:
  Scanner(Objective& f, int32_t n, const ScanSettings& s, const SearchConstraint* c)
      : f_(f),
        n_(n),
        s_(s),
        c_(c),
        out_{ExtremumList(s.list_capacity, s.same_run, s.same_eps, true, true),
             ExtremumList(s.list_capacity, s.same_run, s.same_eps, false, false)},
        work_(n),
        checks_(f, n, c),
        refined_(n + 1) {
    if (c_) kept_.emplace(f, n, c_->lower, c_->upper, nullptr);
  }

  ScanOutcome Run(const double* start) {
    std::copy(start, start + n_, work_.begin());
    const double value = checks_.Value(work_.data());
    out_.minima.SetHead(work_.data(), n_, value);
    RefineAndInsert(value);
    double e = s_.expand;
    while (!out_.stopped) {
      if (s_.mode == 2) {
        out_.minima.Clear();
        out_.maxima.Clear();
      }
      const double v0 = BestValue();
      ScanAround(nullptr, e);
      if (!out_.stopped && s_.mode != 0) ScanAroundEntries(e);
      if (!out_.stopped && s_.circles) Circles(e);
      if (out_.stopped) break;
      if (!AnotherSweep(out_.sweeps, s_, v0, BestValue())) break;
      e *= s_.contract;
    }
    return std::move(out_);
  }

 private:
  double BestValue() const { return out_.minima.Entries()[0].value; }

  // An evaluated point lower than the best (and admissible) becomes the best.
  void ConsiderBest(const double* x, double value) {
    if (value < BestValue() && checks_.Admissible(x)) out_.minima.ReplaceHead(x, n_, value);
  }

  void NoteLengths() {
    out_.longest_list = std::max({out_.longest_list, out_.minima.Length(), out_.maxima.Length()});
  }

  // Refines from the work point (whose value is `value`) and files the result.
  void RefineAndInsert(double value) {
    std::copy(work_.begin(), work_.end(), refined_.begin());
    Objective& objective = kept_ ? static_cast<Objective&>(*kept_) : f_;
    RefineOutcome r =
        RefineByContinuedFraction(objective, n_, s_.refine_limit, refined_.data(), s_.eps, s_.dx);
    out_.most_iterations = std::max(out_.most_iterations, r.iterations);
    if (out_.stopped || f_.Stopped()) return;
    if (kept_) KeepInside(r, value);
    if (f_.Stopped()) return;
    const double refined_value = refined_[n_];
    const bool refined_counts = checks_.InsideRanges(refined_.data()) && checks_.Admissible(refined_.data());
    // The middle of the bracket itself counts as the minimum when it is
    // lower than the first entry of the minima list (the best point) and than
    // where the refinement went.
    const bool below_first = value < BestValue();
    const bool take_unrefined =
        below_first && (value < refined_value || !refined_counts) && checks_.Admissible(work_.data());
    if (take_unrefined) {
      out_.minima.Insert(work_.data(), n_, value);
    } else if (refined_counts && r.status == Stationary::kMinimum) {
      out_.minima.Insert(refined_.data(), n_, refined_value);
    } else if (refined_counts && r.status == Stationary::kMaximum) {
      out_.maxima.Insert(refined_.data(), n_, refined_value);
    }
    NoteLengths();
    out_.minima.PruneWhenFull();
    out_.maxima.PruneWhenFull();
  }

  // A refinement of a constrained search keeps to its ranges (it ran on
  // kept_, which evaluates f only inside them) and to its constraint. A
  // refined point that went beyond a range is moved back onto it, where its
  // stationarity means nothing: it counts as a minimum when it is lower than
  // the point the refinement started from (value). A refined point the
  // constraint does not admit is pulled back along the line from an
  // admitted point (the start, else the best point) to where the constraint
  // stops admitting, and counts as a minimum when it is lower there.
  void KeepInside(RefineOutcome& r, double value) {
    std::vector<double> moved(refined_.begin(), refined_.begin() + n_);
    kept_->Clamp(moved.data());
    if (!std::equal(moved.begin(), moved.end(), refined_.begin())) {
      std::copy(moved.begin(), moved.end(), refined_.begin());
      r.status = refined_[n_] < value ? Stationary::kMinimum : Stationary::kNeither;
    }
    if (checks_.Admissible(refined_.data())) return;
    const bool from_start = checks_.Admissible(work_.data());
    const std::vector<double>& anchor = from_start ? work_ : out_.minima.Entries()[0].x;
    const double anchor_value = from_start ? value : BestValue();
    std::vector<double> target(refined_.begin(), refined_.begin() + n_);
    std::vector<double> point(n_);
    const auto along = [&](double t) {
      for (int32_t j = 0; j < n_; ++j) point[j] = anchor[j] + t * (target[j] - anchor[j]);
      kept_->Clamp(point.data());
    };
    double admitted = 0;
    double refused = 1;
    for (int k = 0; k < kPullBackSteps && !f_.Stopped(); ++k) {
      const double t = (admitted + refused) / 2;
      along(t);
      if (checks_.Admissible(point.data()))
        admitted = t;
      else
        refused = t;
    }
    along(admitted);
    std::copy(point.begin(), point.end(), refined_.begin());
    refined_[n_] = checks_.Value(point.data());
    r.status = refined_[n_] < anchor_value ? Stationary::kMinimum : Stationary::kNeither;
  }

  // Scans every variable around `center` (the best point when null, read
  // afresh for each variable).
  void ScanAround(const std::vector<double>* center, double e) {
    for (int32_t i = 0; i < n_ && !out_.stopped; ++i) {
      const std::vector<double>& c = center ? *center : out_.minima.Entries()[0].x;
      std::copy(c.begin(), c.end(), work_.begin());
      ScanVariable(i, e);
    }
  }

  void ScanVariable(int32_t i, double e) {
    const double xi = work_[i];
    const double v = xi == 0 ? s_.eps : xi;
    double lo = xi - std::fabs(v) * e;
    double hi = xi + std::fabs(v) * e;
    if (c_) {
      lo = std::max(lo, c_->lower[i]);
      hi = std::min(hi, c_->upper[i]);
    }
    const double length = hi - lo;
    const double h0 = length / static_cast<double>(s_.steps);
    if (!(h0 > 0) || !std::isfinite(h0)) return;

    auto value_at = [&](double t) {
      work_[i] = t;
      return checks_.Value(work_.data());
    };
    double x0 = lo;
    double f0 = value_at(x0);
    ConsiderBest(work_.data(), f0);
    double x1 = lo + h0;
    double f1 = value_at(x1);
    ConsiderBest(work_.data(), f1);
    double s1 = (f1 - f0) / h0;
    double h = h0;
    for (;;) {
      const double x2 = x1 + h;
      if (x2 > hi || !(x2 > x1)) break;
      if (f_.Stopped()) {
        out_.stopped = true;
        break;
      }
      const double f2 = value_at(x2);
      const double s2 = (f2 - f1) / (x2 - x1);
      if ((f1 < f0 && f1 < f2) || (f1 > f0 && f1 > f2)) {
        work_[i] = x1;
        RefineAndInsert(f1);
        h *= s_.step_factor;
      } else if (f0 < f1 && f1 < f2) {
        h = s2 < s1 ? h / s_.step_factor : h * s_.step_factor;
      } else if (f0 > f1 && f1 > f2) {
        h = s2 > s1 ? h / s_.step_factor : h * s_.step_factor;
      }
      work_[i] = x2;
      ConsiderBest(work_.data(), f2);
      h = std::max(std::min(h, length / 32), h0);
      x0 = x1;
      f0 = f1;
      x1 = x2;
      f1 = f2;
      s1 = s2;
    }
    work_[i] = xi;
  }

  void ScanAroundEntries(double e) {
    std::vector<std::vector<double>> centers;
    const auto& minima = out_.minima.Entries();
    for (std::size_t k = 1; k < minima.size(); ++k) centers.push_back(minima[k].x);
    for (const ListPoint& p : out_.maxima.Entries()) centers.push_back(p.x);
    for (const std::vector<double>& c : centers) {
      if (out_.stopped) return;
      auto seen = std::find_if(visited_.begin(), visited_.end(),
                               [&](const Visited& v) { return out_.minima.SamePoint(v.x, c.data(), n_); });
      if (seen != visited_.end()) {
        if (!(e < (1 - s_.revisit) * seen->expand)) continue;
        seen->expand = e;
      } else {
        visited_.push_back({c, e});
      }
      ScanAround(&c, e);
    }
  }

  void Circles(double e) {
    const double pi = std::numbers::pi;
    const double smallest = pi / static_cast<double>(s_.steps);
    for (int32_t i = 0; i < n_; ++i) {
      for (int32_t j = i + 1; j < n_; ++j) {
        const std::vector<double> center = out_.minima.Entries()[0].x;
        const double start_value = BestValue();
        std::copy(center.begin(), center.end(), work_.begin());
        double step = smallest;
        for (double theta = 0; theta <= pi; theta += step) {
          if (f_.Stopped()) {
            out_.stopped = true;
            return;
          }
          work_[i] = center[i] * (1 + e * std::cos(theta));
          work_[j] = center[j] * (1 + e * std::sin(theta));
          if (!checks_.InsideRanges(work_.data())) continue;  // never evaluated outside the ranges
          const double value = checks_.Value(work_.data());
          ConsiderBest(work_.data(), value);
          step = value < start_value ? step / s_.step_factor : step * s_.step_factor;
          step = std::max(step, smallest);
        }
      }
    }
  }

  Objective& f_;
  int32_t n_;
  const ScanSettings& s_;
  const SearchConstraint* c_;
  ScanOutcome out_;
  std::vector<double> work_;
  PointChecks checks_;
  std::vector<double> refined_;
  std::optional<KeptObjective> kept_;  // the refinement's objective in a constrained search
  std::vector<Visited> visited_;
};

}  // namespace

ScanOutcome CoordinateScan(Objective& f, int32_t n, const double* start, const ScanSettings& settings,
                           const SearchConstraint* constraint) {
  Scanner scanner(f, n, settings, constraint);
  return scanner.Run(start);
}

}  // namespace numora::qnopt
