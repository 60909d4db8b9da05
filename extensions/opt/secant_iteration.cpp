/*
 * Finds a common zero of k residuals without derivatives, by solving one linear system per
 * iteration. Each round evaluates the residuals at z, decides whether to finish, evaluates them k
 * more times with one unknown shifted, and moves z by the solved weights. z is the caller's array
 * and holds the last position reached on every return.
 */
#include "extensions/opt/secant_iteration.h"

#include <cmath>
#include <limits>
#include <vector>

#include "extensions/common/negligible.h"
#include "extensions/opt/complete_pivoting.h"

namespace numora::qnopt {

namespace {

bool AllFinite(const std::vector<double>& v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

}  // namespace

SecantOutcome SecantIteration(ResidualSystem& system, int32_t k, double* z, const SecantSettings& s) {
  const std::size_t n = static_cast<std::size_t>(k);
  std::vector<double> f(n), shifted(n), m(n * n), b(n), w(n);
  double a = s.first_step;
  for (int64_t iteration = 0;; ++iteration) {
    if (system.Stopped()) return {true, std::numeric_limits<double>::quiet_NaN()};
    system.Residuals(z, f.data());
    // A residual that is not finite leads nowhere: the interpolation would
    // only carry it on for the whole iteration budget.
    if (!AllFinite(f)) return {false, 0};
    double largest = 0;
    for (double r : f) largest = std::max(largest, std::fabs(r));
    const double measure = RootMeanSquare(f.data(), k);
    // Tested once the residuals at z are known, so the measure belongs to the z handed back even
    // when the budget has run out.
    if (largest < s.tolerance || iteration >= s.max_iterations) return {true, measure};
    for (std::size_t l = 0; l < n; ++l) {
      const double saved = z[l];
      z[l] = saved + a;
      system.Residuals(z, shifted.data());
      z[l] = saved;
      if (!AllFinite(shifted)) return {false, measure};
      for (std::size_t i = 0; i < n; ++i) m[i * n + l] = shifted[i];
    }
    b = f;
    if (!SolveCompletePivoting(m, b, k, w)) return {false, measure};
    // The weights 1 and -w sum to sigma, and dividing by it gives the interpolated zero. With one
    // unknown, residuals 2 at z and 4 at z + a give w = 0.5 and sigma = 0.5, so z moves by -a.
    double sigma = 1;
    for (double x : w) sigma -= x;
    if (ext::NegligibleBesideOne(sigma)) return {false, measure};
    for (std::size_t l = 0; l < n; ++l) z[l] -= a / sigma * w[l];
    a *= s.step_factor;
  }
}

}  // namespace numora::qnopt
