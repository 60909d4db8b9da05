/*
 * Runs a multistart search whose state lives in one Solver per SolveSystem call. Grid samples
 * enter candidates_, are taken off its front one at a time and polished; the simplex results
 * collect in polished_, and points under the tolerance and inside the ranges in solutions_. The
 * polishing steps test Stopped() before they store a result, so a value obtained after a stop
 * request is dropped. The last two lists are moved into the outcome at the end, which makes a
 * Solver good for one Run.
 */
#include "extensions/opt/system_search.h"

#include <algorithm>
#include <cmath>

#include "extensions/common/lcg.h"
#include "extensions/opt/candidate_grid.h"
#include "extensions/opt/search_ranges.h"
#include "extensions/opt/secant_iteration.h"
#include "extensions/opt/simplex_polish.h"

namespace numora::qnopt {

namespace {

constexpr double kLargestTolerance = 1e-7;

class Solver {
 public:
  Solver(const SystemProblem& p, const SystemSettings& s)
      : p_(p),
        s_(s),
        k_(p.k),
        measure_(*p.system, p.k),
        solutions_(s.solutions, s.same_eps, s.same_abs),
        candidates_(s.candidates, s.same_eps, s.same_abs),
        polished_(s.candidates, s.same_eps, s.same_abs),
        point_(p.k),
        residuals_(p.k) {
    secant_.first_step = s.first_step;
    secant_.step_factor = s.step_factor;
    // Keeps the secant tolerance ten times below eps and never above 1e-7: eps = 1e-6 gives 1e-7,
    // eps = 1e-9 gives 1e-10, and eps = 1e-3 still gives 1e-7.
    secant_.tolerance = std::min(kLargestTolerance, s.eps / 10);
    for (int32_t j = 0; j < k_; ++j)
      grids_.push_back(BuildCandidates(p.lower[j], p.upper[j], s.candidates, s.min0));
  }

  SystemOutcome Run(const std::vector<double>& start, const std::function<double()>& seed) {
    if (!start.empty() && !Stopped()) PolishStart(start);
    // This seed serves the initial fill; the loop draws another before each phase, so seed is
    // called once more than there are phases.
    random_ = seed();
    Sample(s_.candidates);
    const int64_t samples = Saturated(s_.deep + 1, s_.candidates);
    // The number of candidates polished per cycle at most: k = 3 with mode 1 allows (6 + 9) * 2 =
    // 30.
    const int64_t per_cycle = Saturated(2 * int64_t{k_} + 9, s_.mode + 1);
    // chances is 1 in the first phase, so the last test in the body cannot end the loop then; from
    // the second phase on it is 0 or less, and a phase without a new solution is the last.
    for (int64_t chances = 1;; --chances) {
      random_ = seed();
      bool found = false;
      while (!Full() && !Stopped()) {
        Sample(samples);
        if (candidates_.Empty()) break;
        bool cycle_found = false;
        for (int64_t q = 0; q < per_cycle && !candidates_.Empty() && !Stopped(); ++q) {
          // Copied before RemoveFirst, which drops the entry these coordinates come from.
          const std::vector<double> raw = candidates_.Entries().front().x;
          candidates_.RemoveFirst();
          cycle_found |= PolishCandidate(raw);
        }
        // Candidates left over stay in the list, for the deep simplices below and for the next
        // phase.
        if (!cycle_found) break;
        found = true;
      }
      if (s_.mode >= 1) found |= DeepSimplices(candidates_);
      if (s_.mode >= 2) found |= DeepSimplices(polished_);
      if (Full() || Stopped()) break;
      if (!found && chances <= 0) break;
    }
    return SystemOutcome{std::move(solutions_), std::move(polished_), Stopped()};
  }

 private:
  // Product of loop counts, capped at INT64_MAX because signed overflow is undefined. Dividing
  // first keeps the test itself from overflowing.
  static int64_t Saturated(int64_t a, int64_t b) {
    if (a > 0 && b > INT64_MAX / a) return INT64_MAX;
    return a * b;
  }

  bool Stopped() { return p_.system->Stopped(); }
  bool Full() const { return solutions_.Size() >= s_.solutions; }

  double Measure(const double* x) {
    p_.system->Residuals(x, residuals_.data());
    return RootMeanSquare(residuals_.data(), k_);
  }

  bool Inside(const double* x) const { return InsideRanges(x, k_, p_.lower, p_.upper); }

  // A NaN measure fails the comparison, so such a point is never taken as a solution.
  bool IsSolution(const double* x, double r) const { return r < s_.eps && Inside(x); }

  void Sample(int64_t count) {
    const auto last = static_cast<double>(s_.candidates - 1);
    for (int64_t t = 0; t < count && !Stopped(); ++t) {
      for (int32_t j = 0; j < k_; ++j) {
        const auto pick = static_cast<std::size_t>(std::trunc(last * ext::LcgUniform(random_)));
        // The index is drawn for s_.candidates values; the clamp keeps it in bounds when this
        // variable's grid is shorter.
        point_[j] = grids_[j][std::min(pick, grids_[j].size() - 1)];
      }
      candidates_.Insert(point_.data(), k_, Measure(point_.data()));
    }
  }

  // Runs the secant iteration from z and files the result; true when it is
  // a new solution.
  bool SecantFrom(std::vector<double> z) {
    const SecantOutcome r = SecantIteration(*p_.system, k_, z.data(), secant_);
    if (!r.success || Stopped()) return false;
    if (IsSolution(z.data(), r.measure)) return solutions_.Insert(z.data(), k_, r.measure);
    // A point below eps gets here only when it lies outside the ranges, and is then kept in
    // neither list.
    if (!(r.measure < s_.eps)) polished_.Insert(z.data(), k_, r.measure);
    return false;
  }

  void PolishStart(const std::vector<double>& start) {
    const PolishedPoint y = PolishPoint(measure_, start.data(), k_, s_.expand, s_.contract);
    if (Stopped()) return;
    if (IsSolution(y.x.data(), y.value))
      solutions_.Insert(y.x.data(), k_, y.value);
    else
      SecantFrom(y.x);
  }

  bool PolishCandidate(const std::vector<double>& raw) {
    const PolishedPoint y = PolishPoint(measure_, raw.data(), k_, s_.expand, s_.contract);
    if (Stopped()) return false;
    // Offered before the solution test, so with mode 2 the deep simplices can start from solutions
    // too.
    polished_.Insert(y.x.data(), k_, y.value);
    bool found = false;
    if (IsSolution(y.x.data(), y.value)) {
      found = solutions_.Insert(y.x.data(), k_, y.value);
    } else {
      found = SecantFrom(y.x);
      // SecantFrom works on its own copy, so raw still holds the unpolished sample here.
      if (s_.mode >= 3 && solutions_.Empty() && !Stopped()) found |= SecantFrom(raw);
    }
    return found;
  }

  // Simplices from consecutive groups of k + 1 entries of a list (their
  // values as the vertex values); results that are solutions are kept.
  bool DeepSimplices(const PointList& list) {
    const int64_t length = list.Size();
    // A simplex in k dimensions needs k + 1 vertices.
    if (length < k_ + 1) return false;
    const std::vector<MarkedPoint> entries = list.Entries();
    const int64_t groups = length / (k_ + 2);
    bool found = false;
    for (int64_t g = 0; g < groups && !Stopped(); ++g) {
      const PolishedPoint r = PolishGroup(measure_, entries, g, k_, s_.expand, s_.contract);
      if (!Stopped() && IsSolution(r.x.data(), r.value)) found |= solutions_.Insert(r.x.data(), k_, r.value);
    }
    return found;
  }

  // Held by reference, so both must outlive the Solver; SolveSystem ensures this by keeping it
  // local.
  const SystemProblem& p_;
  const SystemSettings& s_;
  int32_t k_;
  ResidualMeasure measure_;
  PointList solutions_;
  PointList candidates_;
  PointList polished_;
  SecantSettings secant_;
  std::vector<std::vector<double>> grids_;
  std::vector<double> point_;
  std::vector<double> residuals_;
  double random_ = 0;
};

}  // namespace

SystemOutcome SolveSystem(const SystemProblem& problem, const SystemSettings& settings,
                          const std::vector<double>& start, const std::function<double()>& seed) {
  Solver solver(problem, settings);
  return solver.Run(start, seed);
}

}  // namespace numora::qnopt
