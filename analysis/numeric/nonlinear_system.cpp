/*
 * Drives a residual vector F(x) toward zero by two independent routes that share only the caller's
 * equations callback. The Newton route perturbs one unknown at a time to build a difference
 * Jacobian, inverts it with the Gauss-Jordan routine here and subtracts inverse times F. The
 * descent route needs no inverse, so a singular Jacobian does not stop it. Both overwrite x as
 * they go and keep no state between calls.
 */
#include "analysis/numeric/nonlinear_system.h"

#include <algorithm>
#include <cmath>

#include "analysis/numeric/relative_snap.h"

namespace numora {

namespace {

constexpr double kInverseSnap = 1e-8;

void Snap(double& v) { v = SnapZeroOne(v, kInverseSnap, kInverseSnap); }

arraydd Vector(std::int32_t n) { return arraydd(static_cast<std::size_t>(n) + 1, 0.0L); }

}  // namespace

void InvertSquareMatrix(std::int32_t n, arrayss& A, std::int32_t& flag) {
  const std::size_t width = 2 * static_cast<std::size_t>(n);
  arrays W(static_cast<std::size_t>(n) + 1, width + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) W[i][j] = static_cast<double>(A[i][j]);
    W[i][n + i] = 1;
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    if (W[i][i] == 0) {
      std::int32_t k = i + 1;
      while (k <= n && W[k][i] == 0) ++k;
      if (k > n) {
        flag = 1;
        return;
      }
      // Swapping the right half along with the left carries the row exchange into the inverse, so
      // no reordering is needed afterwards.
      for (std::size_t j = i; j <= width; ++j) std::swap(W[i][j], W[k][j]);
    }
    const double pivot = W[i][i];
    for (std::size_t j = i; j <= width; ++j) W[i][j] /= pivot;
    for (std::int32_t r = 1; r <= n; ++r) {
      if (r == i) continue;
      // The factor is copied first because the loop's first pass, j = i, overwrites W[r][i].
      const double f = W[r][i];
      for (std::size_t j = i; j <= width; ++j) {
        W[r][j] -= f * W[i][j];
        Snap(W[r][j]);
      }
    }
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) A[i][j] = W[i][n + j];
  flag = 0;
}

std::int32_t NewtonSystemSolve(std::int32_t n, arraydd& x, std::int32_t budget, long double eps,
                               long double h, long double t, const EquationSystem& equations) {
  arraydd F = Vector(n), G = Vector(n), z = Vector(n);
  arrayss A(static_cast<std::size_t>(n) + 1, static_cast<std::size_t>(n) + 1);
  std::int32_t left = budget;
  // The loop ends only through its exits: values that are no numbers never
  // count as solved.
  for (;;) {
    equations(n, x, F);
    long double am = 0;
    // std::max would drop a NaN in its second argument, so NaN is stored explicitly and ends the
    // scan; am < eps is then false.
    for (std::int32_t i = 1; i <= n && !std::isnan(am); ++i)
      am = std::isnan(F[i]) ? F[i] : std::max(am, std::fabs(F[i]));
    if (am < eps) return kNewtonSolved;
    // Tested before the Jacobian is built: a budget of 3 allows two steps and a third evaluation
    // of F.
    if (--left == 0) return kNewtonBudgetExhausted;
    for (std::int32_t j = 1; j <= n; ++j) {
      const long double kept = x[j];
      x[j] = kept + h;
      equations(n, x, G);
      if (h != 0)
        for (std::int32_t i = 1; i <= n; ++i) A[i][j] = (G[i] - F[i]) / h;
      x[j] = kept;
    }
    std::int32_t flag = 0;
    InvertSquareMatrix(n, A, flag);
    if (flag != 0) return kNewtonSingular;
    // The step is gathered in z, so the degenerate exit leaves x at the point where F was
    // evaluated.
    long double beta = 1;
    for (std::int32_t i = 1; i <= n; ++i) {
      long double s = 0;
      for (std::int32_t j = 1; j <= n; ++j) s += A[i][j] * F[j];
      z[i] = s;
      beta -= s;
    }
    if (std::fabs(beta) < 1e-9L) return kNewtonDegenerate;
    for (std::int32_t i = 1; i <= n; ++i) x[i] -= z[i];
    h *= t;
  }
}

std::int32_t GradientSystemSolve(std::int32_t n, arraydd& x, std::int32_t budget, long double eps,
                                 long double h, const EquationSystem& equations) {
  arraydd F = Vector(n), G = Vector(n), d = Vector(n), g = Vector(n);
  long double alpha = 0;  // no step before the first gradient of non-zero length
  for (std::int32_t pass = 1; pass <= budget; ++pass) {
    for (std::int32_t i = 1; i <= n; ++i) d[i] = std::fabs(x[i]) < 1e-9L ? h : h * x[i];
    equations(n, x, F);
    long double phi = 0;
    for (std::int32_t i = 1; i <= n; ++i) phi += F[i] * F[i];
    // This bounds the sum of squares, so eps = 1e-6 lets a single residual be as large as 1e-3.
    if (phi <= eps) return kGradientSolved;
    long double s = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      x[j] += d[j];
      equations(n, x, G);
      long double gj = 0;
      if (d[j] != 0)
        for (std::int32_t i = 1; i <= n; ++i) gj += 2 * F[i] * (G[i] - F[i]) / d[j];
      g[j] = gj;
      x[j] -= d[j];
      s += gj * gj;
    }
    // For F = 2x at x = 3, phi = 36 and the gradient is 24, so alpha = 36/576 = 0.0625 and x moves
    // by 1.5, halving the distance to the root.
    if (s != 0) alpha = phi / s;
    for (std::int32_t i = 1; i <= n; ++i) x[i] -= alpha * g[i];
  }
  return kGradientBudgetExhausted;
}

}  // namespace numora
