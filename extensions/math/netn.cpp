/*
 * Solves a system of nonlinear equations for scripts. Netn checks and decodes the script's
 * arguments and wraps the script function and the run-error test as callbacks; NetnIterate does
 * the numeric work through those two alone. It iterates on a private copy of x and writes back
 * only at its normal end, so a singular matrix or a vanishing denominator leaves the caller's
 * array at its start values.
 */
#include "extensions/math/netn.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "extensions/common/data_extension.h"
#include "extensions/common/negligible.h"
#include "extensions/common/run_error.h"
#include "extensions/math/gauss_full_pivot.h"
#include "extensions/math/math_objects.h"

namespace numora::math {

namespace {

constexpr const char16_t* kName = u"math::netn";

}  // namespace

bool NetnIterate(const NetnSystem& system, const NetnStop& stop, std::span<double> x, NetnSettings settings,
                 NetnOutcome& outcome) {
  const auto e = static_cast<int64_t>(x.size());
  // One block: the parameter vector (x, residuals), the residuals at a
  // shifted point, the e x e matrix, and F(x), which becomes the correction.
  const auto block_size = static_cast<size_t>(e * (e + 4));
  std::unique_ptr<double[]> block(new (std::nothrow) double[block_size]);
  std::unique_ptr<int[]> pivot_column(new (std::nothrow) int[static_cast<size_t>(e)]);
  if (!block || !pivot_column) return false;
  // For e = 2 the block has 12 reals: params at 0 to 3, shifted at 4 and 5, matrix at 6 to 9, fx
  // at 10 and 11.
  double* params = block.get();
  double* shifted = params + 2 * e;
  double* matrix = shifted + e;
  double* fx = matrix + e * e;
  std::memcpy(params, x.data(), static_cast<size_t>(e) * sizeof(double));

  int64_t corrections = 0;
  int64_t budget = settings.k;
  double h = settings.h;
  outcome = {};
  while (!stop()) {
    system(params);
    // Saved now, because the shifted evaluations below overwrite the second half of params.
    std::memcpy(fx, params + e, static_cast<size_t>(e) * sizeof(double));
    // The largest absolute residual below eps; a NaN residual never is.
    bool below = true;
    for (int64_t i = 0; i < e; ++i) below = below && std::fabs(fx[i]) < settings.eps;
    if (below) break;
    // The budget counts evaluations of F(x), not corrections: k = 1 tests the start values and
    // corrects nothing.
    if (--budget == 0) break;

    for (int64_t j = 0; j < e; ++j) {
      const double kept = params[j];
      params[j] = kept + h;
      system(params);
      std::memcpy(shifted, params + e, static_cast<size_t>(e) * sizeof(double));
      // Column j takes the plain residuals at x with h added to unknown j; F(x) is not subtracted,
      // which the division by d below makes up for.
      for (int64_t i = 0; i < e; ++i) matrix[i * e + j] = shifted[i];
      // Putting the kept value back avoids the rounding that subtracting h again could leave.
      params[j] = kept;
    }
    // An error inside f leaves the matrix without meaning: stop with the
    // current iterate.
    if (stop()) break;
    if (!GaussFullPivotSolve(matrix, fx, pivot_column.get(), static_cast<int>(e))) {
      outcome = {-1, false};
      return true;
    }
    long double sum = 0;
    for (int64_t i = 0; i < e; ++i) sum += fx[i];
    // With z the solution, the Newton step is h * z / (1 - sum of z). For the single equation 2x =
    // 0 at x = 1 with h = 0.1, z = 2 / 2.2, d = 1/11 and the step is 1, which lands on the root 0.
    const double d = static_cast<double>(1.0L - sum);
    if (ext::NegligibleBesideOne(d)) {
      outcome = {-2, false};
      return true;
    }
    for (int64_t i = 0; i < e; ++i) params[i] -= h / d * fx[i];
    h *= settings.q;
    ++corrections;
  }
  std::memcpy(x.data(), params, static_cast<size_t>(e) * sizeof(double));
  outcome = {budget == 0 ? 0 : corrections, true};
  return true;
}

double Netn(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 1 || m > 5) return ext::RunError(2, kName, 1, caller);
  ext::UserFunction f;
  if (!ext::DecodeFunction(xx[0], f)) return ext::RunError(2, kName, 2, caller);
  // The code is the parameter count less one; a function of 4 parameters gives e = 2.
  const int32_t parameters = f.param_code + 1;
  if (parameters < 4 || parameters % 2 != 0) return ext::RunError(2, kName, 3, caller);
  const int32_t e = parameters / 2;
  const Operand x = ClassifyOperand(xx[1]);
  if (x.kind != OperandKind::Array) return ext::RunError(2, kName, 4, caller);
  if (x.array.count < e) return ext::RunError(2, kName, 5, caller);

  NetnSettings s;
  if (m >= 2) s.eps = xx[2];
  if (m >= 3) s.q = xx[3];
  if (m >= 4) s.h = xx[4];
  if (m >= 5) {
    const double k = std::trunc(xx[5]);
    // Anything beyond 2^62 corrections is as good as no limit.
    s.k = std::isnan(k) ? 0 : k > 4.6e18 ? int64_t{1} << 62 : k < 0 ? -1 : static_cast<int64_t>(k);
  }
  // Written as negated comparisons so that a NaN in eps or q is refused as well.
  if (!(s.eps > 0) || !(s.q > 0 && s.q < 1) || s.k < 1) return ext::RunError(2, kName, 6, caller);

  NetnOutcome outcome;
  const NetnSystem system = [&f](double* params) { ext::Evaluate(f, params); };
  const NetnStop stop = [] { return ext::RunErrorPending(); };
  // The span covers the first e elements of the script's own array, so the result lands there and
  // later elements stay untouched.
  if (!NetnIterate(system, stop, {x.array.data, static_cast<size_t>(e)}, s, outcome))
    return ext::RunError(2, kName, 7, caller);
  return static_cast<double>(outcome.result);
}

}  // namespace numora::math
