// Roots of one equation f(x) = 0 by Muller's method: one root near a start
// value, and a scan that finds up to m roots one after another, dividing the
// roots found so far out of f. Qt-free; f is any callable.
#pragma once

#include <cstdint>
#include <functional>

#include "core/numeric/arrays.h"

namespace numora {

using ScalarFunction = std::function<long double(long double)>;

// What MullerRoot leaves in x when it found nothing within its budget.
inline constexpr long double kMullerFailed = 1e138L;

// One root near the start value x: Muller steps through x0 = 0.9x, x1 = 1.1x,
// x2 = x (-1, 1, 0 when x = 0) until |f| <= tol at the newest point, which
// goes to x. A step that raises |f| more than tenfold (or to where f is
// infinite) is tried again at half its length from the same point. count :=
// the passes made; after more than `budget` of them x := kMullerFailed.
void MullerRoot(std::int32_t budget, std::int32_t& count, const ScalarFunction& f, long double tol,
                long double& x);

// Up to m roots, each slot i = 1..m iterating afresh from the start points
// a, b, c on f divided by the product of (x - r) over the end points r of the
// slots before it. roots[i] := the slot's end point; flags[i] := 1 when
// |f(roots[i])| <= eps there, else 0. Both are resized to m + 1 elements
// when smaller; at most `budget` steps per slot. A step to where f is
// infinite is taken back and tried at half its length.
void MullerRootScan(std::int32_t budget, std::int32_t m, long double a, long double b, long double c,
                    long double eps, const ScalarFunction& f, arraydd& roots, arraydd& flags);

}  // namespace numora
