#include "extensions/opt/coordinate_scan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "extensions/opt/continued_fraction_refine.h"
#include "extensions/opt/point_checks.h"

namespace numora::qnopt {

namespace {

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
        refined_(n + 1) {}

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
    const RefineOutcome r =
        RefineByContinuedFraction(f_, n_, s_.refine_limit, refined_.data(), s_.eps, s_.dx);
    out_.most_iterations = std::max(out_.most_iterations, r.iterations);
    if (out_.stopped || f_.Stopped()) return;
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
  std::vector<Visited> visited_;
};

}  // namespace

ScanOutcome CoordinateScan(Objective& f, int32_t n, const double* start, const ScanSettings& settings,
                           const SearchConstraint* constraint) {
  Scanner scanner(f, n, settings, constraint);
  return scanner.Run(start);
}

}  // namespace numora::qnopt
