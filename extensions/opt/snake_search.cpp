/*
 * Keeps two lists during a run: the minima, whose head is the best point, and the candidates that
 * the walks of a sweep collect. Run sets the head, walks the grid around each chosen centre, and
 * only then lets FileCandidates move candidates into the minima, so the centres of a sweep do not
 * depend on what its own walks find. The half-width shrinks before each further sweep. A stop
 * leaves the loops through out_.stopped, and the minima filed until then are still returned.
 */
#include "extensions/opt/snake_search.h"

#include <algorithm>
#include <cmath>

#include "extensions/opt/continued_fraction_refine.h"
#include "extensions/opt/point_checks.h"
#include "extensions/opt/snake_grid.h"

namespace numora::qnopt {

namespace {

class Search {
 public:
  Search(Objective& f, int32_t n, const SnakeSearchSettings& s, const SearchConstraint* c)
      : f_(f),
        n_(n),
        s_(s),
        c_(c),
        out_{ExtremumList(s.list_capacity, s.same_run, s.same_eps, true, true)},
        candidates_(s.list_capacity, s.same_run, s.same_eps, false, true),
        digits_(static_cast<size_t>(n)),
        point_(static_cast<size_t>(n)),
        previous_(static_cast<size_t>(n)),
        checks_(f, n, c) {}

  SnakeOutcome Run(const double* start) {
    // BestValue reads entry 0, so the head must be set before the first sweep.
    out_.minima.SetHead(start, n_, checks_.Value(start));
    double e = s_.expand;
    while (!out_.stopped) {
      const double before = BestValue();
      // The centres of this sweep: the best point and the entries after it.
      std::vector<std::vector<double>> centres;
      for (const ListPoint& p : out_.minima.Entries()) {
        if (s_.centres > 0 && static_cast<int64_t>(centres.size()) >= s_.centres) break;
        centres.push_back(p.x);
      }
      for (const std::vector<double>& centre : centres) {
        if (out_.stopped) break;
        Walk(centre, e, before);
      }
      if (out_.stopped) break;
      FileCandidates();
      if (out_.stopped) break;
      if (!AnotherSweep(out_.sweeps, s_, before, BestValue())) break;
      e *= s_.contract;
    }
    // out_ is a member, so without the move it would be copied. Run can therefore be used only
    // once per Search.
    return std::move(out_);
  }

 private:
  double BestValue() const { return out_.minima.Entries()[0].value; }

  void NoteLengths() {
    // Called between inserting and pruning, so the record includes lengths that pruning takes away
    // again.
    out_.longest_list = std::max({out_.longest_list, out_.minima.Length(), candidates_.Length()});
  }

  // One walk of the grid around `centre`; the points where it passes a local
  // minimum become candidates.
  void Walk(const std::vector<double>& centre, double e, double start_value) {
    std::vector<Interval> intervals;
    if (c_) {
      intervals.resize(static_cast<size_t>(n_));
      for (int32_t j = 0; j < n_; ++j) {
        // A zero centre has no magnitude to scale and its interval would shrink to a single point,
        // so eps is used as the magnitude.
        const double v = centre[j] != 0 ? centre[j] : s_.eps;
        intervals[j] = RangeInterval(centre[j], v, e, c_->lower[j], c_->upper[j]);
      }
    }
    // Both start equal, so the first point of a walk cannot file previous_ before this walk has
    // set it. That first point is filed only if it lies below start_value and below the second
    // point.
    double before_previous = start_value;
    double previous = start_value;
    for (int64_t k = 0; k < s_.steps; ++k) {
      if (f_.Stopped()) {
        out_.stopped = true;
        return;
      }
      SnakeDigits(WalkStepIndex(k, s_.steps, s_.total), s_.side, n_, digits_.data());
      for (int32_t j = 0; j < n_; ++j) {
        if (c_) {
          point_[j] = RangeGridValue(intervals[j], digits_[j], s_.side);
        } else {
          const double v = centre[j] != 0 ? centre[j] : s_.eps;
          point_[j] = RelativeGridValue(v, e, digits_[j], s_.side);
        }
      }
      // A skipped point leaves the two remembered values alone, so a minimum is judged among
      // admissible points only.
      if (!checks_.Admissible(point_.data())) continue;
      const double value = checks_.Value(point_.data());
      // This judges the point before the current one: values 5, 3, 4 file the point with 3 once 4
      // is known. The last point of a walk has no successor and is not filed.
      if (previous < before_previous && previous < value) {
        candidates_.Insert(previous_.data(), n_, previous);
        NoteLengths();
        candidates_.PruneWhenFull();
      }
      before_previous = previous;
      previous = value;
      previous_ = point_;
    }
  }

  void Insert(const double* x, double value) {
    out_.minima.Insert(x, n_, value);
    NoteLengths();
    out_.minima.PruneWhenFull();
  }

  // Refines the candidates (unless told not to) and files them; the
  // candidate list is empty afterwards.
  void FileCandidates() {
    // Copied and cleared up front, so the candidate list is empty even when a stop ends the loop
    // halfway.
    const std::vector<ListPoint> candidates = candidates_.Entries();
    candidates_.Clear();
    for (const ListPoint& p : candidates) {
      if (f_.Stopped()) {
        out_.stopped = true;
        return;
      }
      if (s_.fast) {
        Insert(p.x.data(), p.value);
        continue;
      }
      if (s_.refine) {
        // The refinement takes one array: the n coordinates followed by the value, which is why
        // refined[n_] is the value below.
        std::vector<double> refined(p.x);
        refined.push_back(p.value);
        const RefineOutcome r =
            RefineByContinuedFraction(f_, n_, s_.refine_limit, refined.data(), s_.eps, s_.dx);
        out_.most_iterations = std::max(out_.most_iterations, r.iterations);
        // A stop during the refinement makes its result unreliable, so it is dropped before it can
        // be filed.
        if (f_.Stopped()) {
          out_.stopped = true;
          return;
        }
        // The refinement is not given the constraint, so its result is checked here, ranges first.
        // A stationary point that is no minimum is dropped as well.
        if (r.status == Stationary::kMinimum && checks_.InsideRanges(refined.data()) &&
            checks_.Admissible(refined.data()))
          Insert(refined.data(), refined[n_]);
      }
      // The unrefined point is filed too when it beats the head, read anew after a refined insert.
      // With refinement off this is the only way in.
      if (p.value < BestValue()) Insert(p.x.data(), p.value);
    }
  }

  Objective& f_;
  const int32_t n_;
  // Refers to the caller's settings, which must outlive the Search.
  const SnakeSearchSettings& s_;
  const SearchConstraint* c_;
  SnakeOutcome out_;
  ExtremumList candidates_;
  std::vector<int64_t> digits_;
  std::vector<double> point_;
  std::vector<double> previous_;
  PointChecks checks_;
};

}  // namespace

SnakeOutcome SnakeSearch(Objective& f, int32_t n, const double* start, const SnakeSearchSettings& settings,
                         const SearchConstraint* constraint) {
  return Search(f, n, settings, constraint).Run(start);
}

}  // namespace numora::qnopt
