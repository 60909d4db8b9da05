/*
 * Minimises a function of n variables by random sampling on per-coordinate candidate grids,
 * alternating with local refinement of the best points. Run first polishes the given starts, then
 * repeats a sampling phase, the refinements chosen in the settings and a narrowing of the grids,
 * until a phase no longer lowers the best value; a last polish follows. Sampled points go straight
 * into main_, while Refine collects its results in side_ and merges them after each pass. Stopped
 * is asked between the steps, and a stop ends the run with the points gathered so far.
 */
#include "extensions/opt/sampling_search.h"

#include <algorithm>
#include <cmath>

#include "extensions/common/lcg.h"
#include "extensions/opt/candidate_grid.h"
#include "extensions/opt/continued_fraction_refine.h"
#include "extensions/opt/kept_objective.h"
#include "extensions/opt/point_checks.h"
#include "extensions/opt/simplex_polish.h"

namespace numora::qnopt {

namespace {

constexpr int64_t kRefineIterations = 10;
constexpr double kRefineStep = 1e-5;
// Stands for the previous best before the first phase, so that any best value below it counts as
// progress.
constexpr double kNoPhaseYet = 1e300;

class Sampler {
 public:
  Sampler(const SamplingProblem& p, const SamplingSettings& s)
      : p_(p),
        s_(s),
        capacity_(Capacity(s)),
        main_(capacity_, s.same_eps, s.same_abs),
        side_(capacity_, s.same_eps, s.same_abs),
        point_(p.n),
        checks_(*p.f, p.n, &p.lower, &p.upper, p.admissible),
        kept_(*p.f, p.n, p.lower, p.upper, p.admissible) {
    for (int32_t j = 0; j < p.n; ++j)
      grids_.push_back(BuildCandidates(p.lower[j], p.upper[j], s.candidates, s.min0));
  }

  SamplingOutcome Run(const std::vector<std::vector<double>>& starts, const SeedSource& seed) {
    for (const std::vector<double>& start : starts) {
      if (Stopped()) break;
      const PolishedPoint r = Kept(PolishPoint(kept_, start.data(), p_.n, s_.expand, s_.contract));
      // The mark keeps Refine from running the same simplex polish on this point again.
      if (Counts(r.x.data())) main_.Insert(r.x.data(), p_.n, r.value, kRefineSimplex);
    }
    double previous = kNoPhaseYet;
    int64_t sweeps = s_.sweeps;
    while (!Stopped()) {
      Phase(sweeps, seed());
      if (Stopped()) break;
      // In fast mode the refinements wait until sampling alone stops improving. They then run
      // once, and the test below ends the search whether or not they helped.
      const bool refine = !s_.fast || main_.Empty() || !(Best() < previous);
      if (refine) Refine();
      if (Stopped()) break;
      if (main_.Empty() || !(Best() < previous) || (s_.fast && refine)) {
        Polish();
        break;
      }
      previous = Best();
      if (s_.adapt) AdaptGrids();
      // Phase counts its sweeps from 0 inclusive, so one still runs when this reaches 0: a setting
      // of 5 gives 6, 3, 2, 1, 1 sweeps and so on.
      sweeps /= 2;
    }
    // The list is moved out, so a Sampler can run only once.
    return SamplingOutcome{std::move(main_), Stopped()};
  }

 private:
  static int64_t Capacity(const SamplingSettings& s) {
    // Saturates rather than overflows; memory runs out long before.
    if (s.list_factor > 0 && s.candidates > INT64_MAX / s.list_factor) return INT64_MAX;
    return s.candidates * s.list_factor;
  }

  bool Stopped() { return p_.f->Stopped(); }
  // Needs a non-empty list whose front entry is the lowest; callers test main_.Empty() first.
  double Best() const { return main_.Entries().front().value; }

  bool Counts(const double* x) { return checks_.InsideRanges(x) && checks_.Admissible(x); }

  // A refined point moved inside the ranges: the refinements run on kept_,
  // which evaluates f there, so that its value stays the point's.
  PolishedPoint Kept(PolishedPoint r) const {
    kept_.Clamp(r.x.data());
    return r;
  }

  // Coordinate search: for each coordinate j, all candidates k are tried in turn while the other
  // coordinates are drawn at random afresh for each point. One sweep therefore evaluates n *
  // candidates points.
  void Phase(int64_t sweeps, double seed) {
    double s = seed;
    const int32_t n = p_.n;
    const auto last = static_cast<double>(s_.candidates - 1);
    for (int64_t sweep = 0; sweep <= sweeps; ++sweep) {
      for (int32_t j = 0; j < n; ++j) {
        if (Stopped()) return;
        for (int64_t k = 0; k < s_.candidates; ++k) {
          for (int32_t i = 0; i < n; ++i) {
            if (i == j) {
              point_[i] = grids_[i][static_cast<std::size_t>(k)];
            } else {
              // With 10 candidates last is 9, so a draw of 0.57 gives trunc(5.13) = 5. The min
              // below keeps the index inside the grid.
              const auto pick = static_cast<std::size_t>(std::trunc(last * ext::LcgUniform(s)));
              point_[i] = grids_[i][std::min(pick, grids_[i].size() - 1)];
            }
          }
          const double value = checks_.Value(point_.data());
          // The finite test comes first, so the constraint is not evaluated for points whose value
          // is useless anyway.
          if (std::isfinite(value) && checks_.Admissible(point_.data()))
            main_.Insert(point_.data(), n, value);
        }
      }
    }
  }

  // The first deep + 1 entries without the mark, each marked.
  std::vector<std::vector<double>> TakeUnmarked(uint32_t mark) {
    std::vector<std::vector<double>> taken;
    for (MarkedPoint& e : main_.Entries()) {
      // Tested before taking, hence the extra entry: deep = 2 takes three.
      if (static_cast<int64_t>(taken.size()) > s_.deep) break;
      if (e.marks & mark) continue;
      // Marked before the refinement runs, so an entry whose refinement fails is not tried again
      // in a later phase.
      e.marks |= mark;
      taken.push_back(e.x);
    }
    return taken;
  }

  // Marks travel with the entries, so a refined point is not handed to the same refinement again.
  // Clearing side_ readies it for the next pass.
  void MergeSide() {
    for (const MarkedPoint& e : side_.Entries()) main_.Insert(e.x.data(), p_.n, e.value, e.marks);
    side_.Clear();
  }

  void Refine() {
    const int32_t n = p_.n;
    if (s_.refinements & kRefineContinuedFraction) {
      for (const std::vector<double>& x : TakeUnmarked(kRefineContinuedFraction)) {
        if (Stopped()) break;
        std::vector<double> point = x;
        // The slot after the n coordinates receives the value, read back as point[n].
        point.push_back(0);
        const RefineOutcome r =
            RefineByContinuedFraction(kept_, n, kRefineIterations, point.data(), s_.eps, kRefineStep);
        kept_.Clamp(point.data());
        if (!Stopped() && r.status == Stationary::kMinimum && Counts(point.data()))
          side_.Insert(point.data(), n, point[n], kRefineContinuedFraction);
      }
      MergeSide();
    }
    if (s_.refinements & kRefineDeepSimplex) {
      const int64_t length = main_.Size();
      if (length >= n + 1) {
        // With n = 2, 13 entries and deep = 5 this gives min(13 / 4, 5) = 3 groups.
        const int64_t groups = std::min<int64_t>(length / (n + 2), s_.deep);
        const std::vector<MarkedPoint> entries = main_.Entries();
        for (int64_t g = 0; g < groups && !Stopped(); ++g) {
          const PolishedPoint r = Kept(PolishGroup(kept_, entries, g, n, s_.expand, s_.contract));
          // Stored without the simplex mark, so the pass below may polish these points further.
          if (!Stopped() && Counts(r.x.data())) side_.Insert(r.x.data(), n, r.value);
        }
      }
      MergeSide();
    }
    if (s_.refinements & kRefineSimplex) {
      for (const std::vector<double>& x : TakeUnmarked(kRefineSimplex)) {
        if (Stopped()) break;
        const PolishedPoint r = Kept(PolishPoint(kept_, x.data(), n, s_.expand, s_.contract));
        if (!Stopped() && Counts(r.x.data())) side_.Insert(r.x.data(), n, r.value, kRefineSimplex);
      }
      MergeSide();
    }
  }

  void Polish() {
    while (!main_.Empty() && !Stopped()) {
      MarkedPoint& best = main_.Entries().front();
      const PolishedPoint r = Kept(PolishPoint(kept_, best.x.data(), p_.n, s_.expand, s_.contract));
      // Only a strict gain goes on; an equal or NaN value ends the loop.
      if (Stopped() || !(r.value < best.value) || !Counts(r.x.data())) break;
      MarkedPoint& still_best = main_.Entries().front();
      // Overwriting in place keeps the list in order only because the front entry's value has just
      // become lower still.
      still_best.x = r.x;
      still_best.value = r.value;
    }
  }

  void AdaptGrids() {
    // Too few points say little about where to narrow, so the grids stay as they are until the
    // list is half full. One unsorted grid likewise leaves all of them unchanged.
    if (main_.Size() < capacity_ / 2) return;
    for (const std::vector<double>& grid : grids_)
      if (!std::is_sorted(grid.begin(), grid.end())) return;
    std::vector<double> values(main_.Entries().size());
    for (int32_t j = 0; j < p_.n; ++j) {
      for (std::size_t k = 0; k < values.size(); ++k) values[k] = main_.Entries()[k].x[j];
      AdaptCandidates(grids_[j], values, p_.lower[j], p_.upper[j], s_.min0);
    }
  }

  const SamplingProblem& p_;
  const SamplingSettings& s_;
  // Declared before the two lists because their initialisers read it.
  int64_t capacity_;
  PointList main_;
  PointList side_;
  std::vector<std::vector<double>> grids_;
  std::vector<double> point_;
  PointChecks checks_;
  KeptObjective kept_;  // what the refinements minimise: f kept to the ranges and the constraint
};

}  // namespace

SamplingOutcome SampleAndRefine(const SamplingProblem& problem, const SamplingSettings& settings,
                                const std::vector<std::vector<double>>& starts, const SeedSource& seed) {
  Sampler sampler(problem, settings);
  return sampler.Run(starts, seed);
}

}  // namespace numora::qnopt
