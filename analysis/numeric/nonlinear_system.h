// Solvers of n nonlinear equations F(x) = 0 in x1..xn: a discrete Newton
// method over the inverse of its difference Jacobian, and steepest descent on
// the sum of squares as the fallback.
//
// Vectors are 80-bit reals used 1-based (element 0 spare); the equations are
// any callable filling y[1..n] from x[1..n], so the solvers run without the
// formula evaluator. Qt-free.
#pragma once

#include <cstdint>
#include <functional>

#include "core/numeric/arrays.h"

namespace numora {

// Evaluates the n equations at x[1..n] into y[1..n] (y already sized).
using EquationSystem = std::function<void(std::int32_t n, const arraydd& x, arraydd& y)>;

// Results of NewtonSystemSolve.
inline constexpr std::int32_t kNewtonSolved = 0;
inline constexpr std::int32_t kNewtonBudgetExhausted = 1;
inline constexpr std::int32_t kNewtonSingular = 2;    // the Jacobian could not be inverted
inline constexpr std::int32_t kNewtonDegenerate = 3;  // 1 - sum of the step came within 1e-9 of 0
// Results of GradientSystemSolve.
inline constexpr std::int32_t kGradientSolved = 0;
inline constexpr std::int32_t kGradientBudgetExhausted = 1;

// Inverts A[1..n][1..n] in place by Gauss-Jordan on a 64-bit copy of [A | I].
// A pivot is searched for only when the one in place is exactly 0 (the first
// non-zero entry below it); every entry the elimination changes outside the
// pivot row snaps to 0 or 1 within 1e-8. flag := 0 when done, 1 when A is
// singular (A unchanged then).
void InvertSquareMatrix(std::int32_t n, arrayss& A, std::int32_t& flag);

// Discrete Newton method from x[1..n]: stops with kNewtonSolved once every
// |F[i]| < eps, after `budget` Jacobians with kNewtonBudgetExhausted, or with
// kNewtonSingular / kNewtonDegenerate. The Jacobian's columns are differences
// with the increment h, which shrinks by the factor t after every step. x
// holds the last iterate.
std::int32_t NewtonSystemSolve(std::int32_t n, arraydd& x, std::int32_t budget, long double eps,
                               long double h, long double t, const EquationSystem& equations);

// Steepest descent on the sum of squares of F from x[1..n], at most `budget`
// passes: kGradientSolved once the sum is <= eps. The gradient is taken with
// forward differences of h * x[i] (h where |x[i]| < 1e-9); the step length
// is sum / |gradient|^2 (kept from the pass before when the gradient is 0).
std::int32_t GradientSystemSolve(std::int32_t n, arraydd& x, std::int32_t budget, long double eps,
                                 long double h, const EquationSystem& equations);

}  // namespace numora
