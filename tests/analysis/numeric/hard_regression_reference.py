#!/usr/bin/python3
"""Writes hard_regression_reference.h: hard inputs for the least-squares and
least-absolute-deviation kernels with their reference answers.

Least squares: exact rational arithmetic (fractions) on the normal equations
of the double data, so the references carry no rounding of their own and do
not depend on any library's conditioning. The best degree: McQuarrie's
corrected Schwarz criterion evaluated on those exact residual sums.
Least absolute deviations: the optimum of the linear programme
    min sum(e+ + e-)  subject to  a + b x_i + e+_i - e-_i = y_i,  e+, e- >= 0
solved by scipy.optimize.linprog (HiGHS) on the data scaled to unit size (its
tolerances are absolute), checked against the best line through two of the
points (some optimal line passes through two points), whose mean deviation
is the value kept.

Run it from this folder with Debian's python3 (python3-numpy, python3-scipy)
and commit the header it writes."""
import decimal
import math
from fractions import Fraction as F

import numpy as np
from scipy.optimize import linprog

rng = np.random.default_rng(20270117)
out = []


def num(v):
    v = float(v)
    if math.isinf(v) or math.isnan(v):
        raise ValueError(v)
    return repr(v)


def arr(values):
    return "{" + ", ".join(num(v) for v in values) + "}"


def ext(v):
    """An exact value as a long double literal (20 significant digits): sums
    of squares of data near 1e300 pass the range of a double."""
    decimal.getcontext().prec = 20
    d = decimal.Decimal(v.numerator) / decimal.Decimal(v.denominator)
    return f"{d:.19e}L".replace("e+", "e")


def solve_exact(rows, rhs):
    """Least squares of rhs on the columns of rows, exactly: the normal
    equations in rationals, Gauss-Jordan with row exchanges."""
    m = len(rows[0])
    A = [[sum(r[i] * r[j] for r in rows) for j in range(m)] for i in range(m)]
    b = [sum(r[i] * v for r, v in zip(rows, rhs)) for i in range(m)]
    for i in range(m):
        p = next(k for k in range(i, m) if A[k][i] != 0)
        A[i], A[p] = A[p], A[i]
        b[i], b[p] = b[p], b[i]
        for k in range(m):
            if k != i and A[k][i] != 0:
                f = A[k][i] / A[i][i]
                A[k] = [A[k][j] - f * A[i][j] for j in range(m)]
                b[k] -= f * b[i]
    return [b[i] / A[i][i] for i in range(m)]


def stats(rows, rhs, coef):
    fit = [sum(c * v for c, v in zip(coef, r)) for r in rows]
    mean = sum(rhs) / len(rhs)
    sse = sum((y - f) ** 2 for y, f in zip(rhs, fit))
    ssr = sum((f - mean) ** 2 for f in fit)
    sst = sum((y - mean) ** 2 for y in rhs)
    return sse, ssr, sst


# ---- multiple regression (RegressionCore) ---------------------------------------

reg_cases = []


def regression(name, X, y):
    X = np.atleast_2d(np.asarray(X, dtype=float))
    if X.shape[0] != len(y):
        X = X.T
    rows = [[F(1)] + [F(float(v)) for v in r] for r in X]
    rhs = [F(float(v)) for v in y]
    coef = solve_exact(rows, rhs)
    sse, ssr, sst = stats(rows, rhs, coef)
    reg_cases.append(
        f'    {{"{name}", {X.shape[1]}, {arr(X.ravel())}, {arr(y)}, {arr(coef)}, {ext(sse)}, {ext(ssr)}, {ext(sst)}}},')


x = np.linspace(1e-7, 1e-6, 10)
regression("line on x = 1e-7..1e-6", x, 3 + 2e7 * x)
x = np.linspace(1e-8, 1e-7, 10)
regression("noisy line on x = 1e-8..1e-7", x, 1 + 5e7 * x + rng.normal(0, 0.01, 10))
x = 1e8 + np.arange(1, 13, dtype=float)
regression("x around 1e8", x, 2 + 0.5 * (x - 1e8) + rng.normal(0, 0.1, 12))
x = 2000 + np.arange(0, 15, dtype=float)
regression("years", x, 150 - 1.25 * (x - 2000) + rng.normal(0, 2, 15))
x = np.arange(1, 9, dtype=float)
regression("y near 1e300", x, 1e300 * (1 + 0.1 * x) + rng.normal(0, 1e297, 8))
x = 1e150 * np.arange(1, 9, dtype=float)
regression("x near 1e150, y near 1e300", x, 3e150 * x + rng.normal(0, 1e298, 8))
x = np.arange(1, 11, dtype=float)
regression("y near 1e-8", x, 1e-8 * (1 + 0.1 * x) + rng.normal(0, 1e-11, 10))
X2 = np.column_stack([rng.uniform(0, 1e-8, 14), rng.uniform(0, 1e8, 14)])
regression("x1 near 1e-8 and x2 near 1e8", X2, 5 + 3e8 * X2[:, 0] - 2e-8 * X2[:, 1] + rng.normal(0, 0.05, 14))
X3 = np.column_stack([1e6 + rng.uniform(0, 10, 20), rng.normal(0, 1, 20), rng.uniform(-1e-4, 1e-4, 20)])
regression("three variables, offset and tiny", X3,
           1 + 0.3 * (X3[:, 0] - 1e6) + 2 * X3[:, 1] + 1e4 * X3[:, 2] + rng.normal(0, 0.01, 20))
for n in (3, 7, 20, 100, 1000):
    x = np.round(rng.uniform(-50, 50, n), 2)
    regression(f"noisy line of {n} points", x, np.round(4 - 0.7 * x + rng.standard_t(3, n), 2))

# ---- polynomial fits (PolynomialFit) ----------------------------------------------

poly_cases = []


def poly(name, x, y, d):
    rows = [[F(float(v)) ** k for k in range(d + 1)] for v in x]
    rhs = [F(float(v)) for v in y]
    coef = solve_exact(rows, rhs)
    sse, ssr, sst = stats(rows, rhs, coef)
    fit = [sum(c * r[k] for k, c in enumerate(coef)) for r in rows]
    poly_cases.append(f'    {{"{name}, degree {d}", {d}, {arr(x)}, {arr(y)}, {arr(coef)}, {ext(sse)}, {ext(ssr)}, {ext(sst)}, '
                      f'{arr(fit)}}},')


x = np.arange(1, 31, dtype=float)
y = np.round(3 + 2 * x + rng.normal(0, 1, 30), 3)
for d in (1, 5, 10, 15, 20):
    poly("noisy line on x = 1..30", x, y, d)
x = np.linspace(1e-7, 1e-6, 10)
poly("line on x = 1e-7..1e-6", x, 3 + 2e7 * x, 1)
poly("line on x = 1e-7..1e-6", x, 3 + 2e7 * x + rng.normal(0, 0.01, 10), 3)
x = np.arange(1990, 2021, dtype=float)
y = np.round(100 + 2 * (x - 1990) - 0.05 * (x - 2005) ** 2 + rng.normal(0, 1, 31), 3)
for d in (2, 3, 6):
    poly("years 1990..2020", x, y, d)
x = np.sort(np.round(rng.uniform(0, 1, 50), 4))
y = 1 - 2 * x + 0.5 * x ** 3 + rng.normal(0, 0.05, 50)
for d in (3, 8, 20):
    poly("noisy cubic on [0, 1]", x, y, d)
x = np.arange(1, 11, dtype=float)
poly("y near 1e300", x, 1e300 * (1 + 0.2 * x - 0.01 * x * x) + rng.normal(0, 1e296, 10), 2)
x = 1e-8 * np.arange(1, 13, dtype=float)
poly("x near 1e-8", x, 2 + 1e8 * x - 3e15 * x * x + rng.normal(0, 1e-3, 12), 2)
x = np.concatenate([rng.normal(0, 1e-3, 40), np.linspace(0.5, 1, 12)])
poly("clustered x", x, 1 + x + rng.normal(0, 0.1, 52), 10)

# ---- the best degree (LeastSquaresFitDriver) ---------------------------------------

degree_cases = []


def best_degree(name, x, y):
    n = len(x)
    rhs = [F(float(v)) for v in y]
    total = sum(v * v for v in rhs)
    sse = {}
    for d in range(1, min(20, n - 1) + 1):
        rows = [[F(float(v)) ** k for k in range(d + 1)] for v in x]
        coef = solve_exact(rows, rhs)
        sse[d] = stats(rows, rhs, coef)[0]
    exact = [d for d in sse if d <= n - 2 and sse[d] <= F(1, 10 ** 30) * total]
    if exact:
        choice = min(exact)
    else:
        crit = {d: n * math.log(float(sse[d]) / n) + (d + 1) * math.log(n) * n / (n - d - 3)
                for d in sse if n - (d + 1) - 2 > 0}
        choice = min(crit, key=lambda d: (crit[d], d)) if crit else 1
    degree_cases.append(f'    {{"{name}", {choice}, {arr(x)}, {arr(y)}}},')


for n in (4, 5, 6, 8, 10, 15, 20, 30, 50):
    for k in range(3):
        x = np.round(rng.uniform(0, 10, n), 3)
        best_degree(f"noisy line of {n} points ({k + 1})", x, np.round(2 + 3 * x + rng.standard_t(4, n), 3))
x = np.linspace(-2, 2, 40)
best_degree("noisy cubic of 40 points", x, 1 - x + 2 * x ** 3 + rng.normal(0, 0.3, 40))
x = np.arange(1, 8, dtype=float)
best_degree("exact quadratic", x, 1 + 2 * x - 0.5 * x * x)
x = np.linspace(1e-8, 1e-7, 25)
best_degree("noisy line near 1e-8", x, 1 + 2e7 * x + rng.normal(0, 0.02, 25))

# ---- polynomial through a point (PolyFitThroughPoint) -----------------------------

through_cases = []


def through(name, x, y, d, x0, y0):
    u = [F(float(v)) - F(x0) for v in x]
    rows = [[v ** k for k in range(1, d + 1)] for v in u]
    rhs = [F(float(v)) - F(y0) for v in y]
    coef = solve_exact(rows, rhs)
    through_cases.append(f'    {{"{name}", {d}, {num(x0)}, {num(y0)}, {arr(x)}, {arr(y)}, {arr(coef)}}},')


x = np.arange(0, 12, dtype=float)
through("degree 8 through the origin", x, np.round(1.5 * x + rng.normal(0, 0.5, 12), 3), 8, 0.0, 0.0)
x = np.linspace(100, 130, 16)
through("cubic through (115, 7)", x, np.round(7 + 0.2 * (x - 115) + 0.01 * (x - 115) ** 3 + rng.normal(0, 0.3, 16), 3),
        3, 115.0, 7.0)
x = np.linspace(1e-7, 1e-6, 9)
through("line near 1e-7 through (0, 3)", x, 3 + 2e7 * x + rng.normal(0, 0.01, 9), 1, 0.0, 3.0)

# ---- quadratic regression of the task window (二次回归) -----------------------------

quadratic_cases = []


def quadratic(name, columns, y):
    """Columns of decimal texts (as typed into the grid) and y; the terms
    x_p^2, x_p x_q (p < q), x_p as the task window orders them."""
    k = len(columns)
    xs = [[F(v) for v in col] for col in columns]
    rows = []
    for i in range(len(y)):
        x = [col[i] for col in xs]
        terms = [x[p] * x[p] for p in range(k)]
        terms += [x[p] * x[q] for p in range(k) for q in range(p + 1, k)]
        terms += x
        rows.append([F(1)] + terms)
    rhs = [F(v) for v in y]
    coef = solve_exact(rows, rhs)
    sse, ssr, sst = stats(rows, rhs, coef)
    grid = "{" + ", ".join("{" + ", ".join(f'"{col[i]}"' for col in columns) + f', "{y[i]}"' + "}"
                           for i in range(len(y))) + "}"
    quadratic_cases.append(f'    {{"{name}", {grid}, {arr(coef)}, {ext(sse)}, {ext(sst)}}},')


x = [f"{1000000 + 0.25 * i:.2f}" for i in range(12)]
quadratic("one variable around 1e6", [x],
          [f"{3 + 0.5 * (float(v) - 1000001) ** 2 + rng.normal(0, 0.01):.4f}" for v in x])
x1 = [f"{1000 + v:.3f}" for v in rng.uniform(0, 5, 15)]
x2 = [f"{2e6 + v:.2f}" for v in rng.uniform(0, 50, 15)]
quadratic("two variables around 1e3 and 2e6", [x1, x2],
          [f"{1 + 0.3 * (float(a) - 1002) ** 2 - 0.01 * (float(a) - 1002) * (float(b) - 2e6 - 25) + 0.002 * (float(b) - 2e6) ** 2 + rng.normal(0, 0.05):.4f}"
           for a, b in zip(x1, x2)])

# ---- least absolute deviations (LadRegression) ------------------------------------

lad_cases = []


def lad(name, x, y):
    n = len(x)
    sx, sy = np.max(np.abs(x)), np.max(np.abs(y))
    c = np.concatenate([[0, 0], np.ones(2 * n)])
    A = np.zeros((n, 2 + 2 * n))
    A[:, 0] = 1
    A[:, 1] = x / sx
    A[np.arange(n), 2 + np.arange(n)] = 1
    A[np.arange(n), 2 + n + np.arange(n)] = -1
    r = linprog(c, A_eq=A, b_eq=y / sy, bounds=[(None, None)] * 2 + [(0, None)] * (2 * n), method="highs",
                options={"primal_feasibility_tolerance": 1e-10, "dual_feasibility_tolerance": 1e-10})
    assert r.status == 0
    lp = r.fun * sy / n
    i, j = np.triu_indices(n, 1)
    keep = x[i] != x[j]
    i, j = i[keep], j[keep]
    slope = (y[j] - y[i]) / (x[j] - x[i])
    best = np.inf
    for start in range(0, len(i), 20000):
        s, a = slope[start:start + 20000], y[i[start:start + 20000]] - slope[start:start + 20000] * x[i[start:start + 20000]]
        dev = np.abs(y[None, :] - a[:, None] - s[:, None] * x[None, :]).mean(axis=1)
        best = min(best, dev.min())
    assert abs(best - lp) <= 1e-7 * best, (name, best, lp)
    lad_cases.append(f'    {{"{name}", {arr(x)}, {arr(y)}, {num(best)}}},')


lad("three points of the report", np.array([-1.5261049084795155, -1.5622149607842444, -0.2698845204133896]),
    np.array([11.312532171234077, 1005.5259039160643, 2.0948307958009886]))
for n in (3, 4, 5, 8, 15, 40, 150, 400):
    lad(f"Cauchy x and y, {n} points", rng.standard_cauchy(n), rng.standard_cauchy(n))
    x = rng.normal(0, 1, n)
    lad(f"line with t(1.5) noise, {n} points", x, 2 + 3 * x + rng.standard_t(1.5, n))
    x = np.round(rng.uniform(0, 10, n))
    lad(f"whole numbers with ties, {n} points", x, np.round(1 + 0.5 * x + rng.laplace(0, 2, n)))
    x = rng.normal(0, 1e-8, n)
    lad(f"x near 1e-8, {n} points", x, 1e-8 * (1 + 1e8 * x) + rng.standard_cauchy(n) * 1e-9)

with open("hard_regression_reference.h", "w") as f:
    f.write("// Hard inputs and reference answers written by hard_regression_reference.py:\n")
    f.write("// exact rational least squares, McQuarrie's corrected Schwarz criterion on exact\n")
    f.write("// residual sums, and least-absolute-deviation optima from scipy's linprog.\n")
    f.write("#pragma once\n\n#include <vector>\n\nnamespace hard_regression_reference {\n\n")
    f.write("// Multiple regression: m variables, x row by row, y, [b0..bm], SSE, SSR, SST.\n")
    f.write("struct RegressionCase {\n  const char* name;\n  int m;\n  std::vector<double> x, y, coef;\n"
            "  long double sse, ssr, sst;\n};\n")
    f.write("inline const std::vector<RegressionCase> kRegressionCases = {\n" + "\n".join(reg_cases) + "\n};\n\n")
    f.write("// Polynomial of degree d: x, y, [b0..bd], SSE, SSR, SST, the fitted values.\n")
    f.write("struct PolynomialCase {\n  const char* name;\n  int degree;\n  std::vector<double> x, y, coef;\n"
            "  long double sse, ssr, sst;\n  std::vector<double> fit;\n};\n")
    f.write("inline const std::vector<PolynomialCase> kPolynomialCases = {\n" + "\n".join(poly_cases) + "\n};\n\n")
    f.write("// The best degree: the reference's choice, x, y.\n")
    f.write("struct DegreeCase {\n  const char* name;\n  int degree;\n  std::vector<double> x, y;\n};\n")
    f.write("inline const std::vector<DegreeCase> kDegreeCases = {\n" + "\n".join(degree_cases) + "\n};\n\n")
    f.write("// Polynomial through (x0, y0): degree, x0, y0, x, y, [c1..cd].\n")
    f.write("struct ThroughCase {\n  const char* name;\n  int degree;\n  double x0, y0;\n"
            "  std::vector<double> x, y, coef;\n};\n")
    f.write("inline const std::vector<ThroughCase> kThroughCases = {\n" + "\n".join(through_cases) + "\n};\n\n")
    f.write("// Quadratic regression: the grid's rows (variables, then y), [b0, b1..bT], SSE, SST.\n")
    f.write("struct QuadraticCase {\n  const char* name;\n  std::vector<std::vector<const char*>> grid;\n"
            "  std::vector<double> coef;\n  long double sse, sst;\n};\n")
    f.write("inline const std::vector<QuadraticCase> kQuadraticCases = {\n" + "\n".join(quadratic_cases) + "\n};\n\n")
    f.write("// Least absolute deviations: x, y, the optimal mean absolute deviation.\n")
    f.write("struct LadCase {\n  const char* name;\n  std::vector<double> x, y;\n  double mean_deviation;\n};\n")
    f.write("inline const std::vector<LadCase> kLadCases = {\n" + "\n".join(lad_cases) + "\n};\n\n")
    f.write("}  // namespace hard_regression_reference\n")
