/*
 * Moves a point, one coordinate at a time, toward where all difference quotients of f vanish, then
 * classifies it by second differences. Refiner works directly on the caller's x, so each solved
 * coordinate is already in place for the next. x needs n + 1 values: the last receives f at the
 * final point on every way out. Sweeps repeat until the gradient size falls below eps, the limit
 * is reached or f reports a stop.
 */
#include "extensions/opt/continued_fraction_refine.h"

#include <cmath>
#include <vector>

#include "extensions/common/continued_fraction.h"
#include "extensions/common/negligible.h"

namespace numora::qnopt {

namespace {

constexpr int kPasses = 5;
constexpr int kPoints = 8;
constexpr double kFirstSpacing = 0.01;  // the first three points of a pass
constexpr double kZeroQuotient = 1e35;  // stands for a quotient whose divisor is zero

// Relative step, except at 0, where it would vanish. It takes the sign of x: x = -2 with dx =
// 0.001 gives -0.002, and since the quotients divide by that same signed step, their sign stays
// right.
double StepFor(double x, double dx) { return x == 0 ? dx : dx * x; }

class Refiner {
 public:
  Refiner(Objective& f, int32_t n, double* x, double dx) : f_(f), n_(n), x_(x), dx_(dx), scratch_(n) {}

  // Evaluates a copy, so nothing f does to its argument reaches x_.
  double Value() {
    for (int32_t j = 0; j < n_; ++j) scratch_[j] = x_[j];
    return f_.Evaluate(scratch_.data());
  }

  // f at x with coordinate i set to t.
  double ValueWith(int32_t i, double t) {
    const double saved = x_[i];
    x_[i] = t;
    const double v = Value();
    x_[i] = saved;
    return v;
  }

  // The forward difference quotient in coordinate i at x_i = t.
  double Difference(int32_t i, double t) {
    const double h = StepFor(t, dx_);
    return (ValueWith(i, t + h) - ValueWith(i, t)) / h;
  }

  // Sum of the absolute forward differences at x.
  double GradientSize() {
    const double here = Value();
    double sum = 0;
    for (int32_t i = 0; i < n_; ++i) {
      const double h = StepFor(x_[i], dx_);
      sum += std::fabs((ValueWith(i, x_[i] + h) - here) / h);
    }
    return sum;
  }

  // Moves x_i toward a zero of its difference quotient. False when a
  // quotient is not finite.
  bool SolveCoordinate(int32_t i) {
    double start = x_[i];
    double estimate = start;
    double last_trial = start;
    for (int pass = 0; pass < kPasses; ++pass) {
      double ys[kPoints];
      double d[kPoints];
      for (int p = 0; p < kPoints; ++p) {
        // The first three trials are start, start + 0.01 and start + 0.02, to give the fraction
        // points to work from; later ones use its estimate.
        const double trial = p <= 2 ? start + kFirstSpacing * p : estimate;
        last_trial = trial;
        const double y = Difference(i, trial);
        if (!std::isfinite(y)) return false;
        if (ext::NegligibleBesideOne(y)) {
          x_[i] = trial;
          return true;
        }
        ys[p] = y;
        d[p] = ext::InvertedDifference(trial, y, ys, d, p, kZeroQuotient);
        estimate = ext::ContinuedFractionAtZero(ys, d, p, kZeroQuotient);
      }
      // The next pass builds a new fraction around the latest estimate.
      start = estimate;
    }
    // Takes the last position whose quotient was actually computed and found finite, not the newer
    // untested estimate.
    x_[i] = last_trial;
    return true;
  }

  Stationary Classify() {
    const double here = Value();
    Stationary status = Stationary::kMaximum;
    for (int32_t i = 0; i < n_; ++i) {
      const double h = StepFor(x_[i], dx_);
      // Central second difference without the division by h squared, as only its sign matters: for
      // f = x * x it is 2 * h * h, above 0, hence a minimum.
      const double second = ValueWith(i, x_[i] + h) + ValueWith(i, x_[i] - h) - 2 * here;
      if (i == 0) {
        if (second > 0) status = Stationary::kMinimum;
        continue;
      }
      // Relies on kMaximum being positive and kMinimum negative, so that a curvature agreeing with
      // the status gives a product below 0.
      const double signed_second = static_cast<int32_t>(status) * second;
      if (signed_second < 0) continue;
      if (signed_second > 0) status = Stationary::kNeither;
      break;
    }
    x_[n_] = here;
    return status;
  }

 private:
  Objective& f_;
  int32_t n_;
  double* x_;
  double dx_;
  std::vector<double> scratch_;
};

}  // namespace

RefineOutcome RefineByContinuedFraction(Objective& f, int32_t n, int64_t limit, double* x, double eps,
                                        double dx) {
  Refiner r(f, n, x, dx);
  RefineOutcome out;
  while (!f.Stopped()) {
    // Counted before the convergence test, so the round that only finds the point good enough is
    // included.
    ++out.iterations;
    const double size = r.GradientSize();
    if (!std::isfinite(size)) {
      x[n] = r.Value();
      out.status = Stationary::kNeither;
      return out;
    }
    if (size < eps) break;
    for (int32_t i = 0; i < n; ++i) {
      if (!r.SolveCoordinate(i)) {
        x[n] = r.Value();
        out.status = Stationary::kNeither;
        return out;
      }
    }
    // Tested after a sweep, so even a limit of 0 allows one.
    if (out.iterations >= limit) break;
  }
  out.status = r.Classify();
  return out;
}

}  // namespace numora::qnopt
