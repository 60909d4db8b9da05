#!/usr/bin/python3
"""Writes multiple_regression_reference.h: hard designs for multiple
regression (constant, repeated, aliased, polynomial and nearly collinear
columns, columns whose spread is 1e-8 of their mean, offsets) with their exact
least-squares answers.

The values are decimal texts, as typed into a grid; the references are exact
rational arithmetic (fractions) on the values the program holds for those
decimals (each rounded to the nearest 80-bit real, as the grid reads it;
mpmath at 64 bits does that rounding): the rank by exact
elimination, the coefficients by the normal equations solved exactly, the
sums of squares from the exact residuals, and the multiple correlation by
mpmath to 30 digits. A design whose columns are dependent lists the columns
the fit is expected to name (those that, taken in order, are combinations of
the constant and the columns before them) and the fit without them.

Run it from this folder with Debian's python3 (python3-numpy, python3-mpmath)
and commit the header it writes."""
import decimal
from fractions import Fraction as F

import mpmath
import numpy as np

mpmath.mp.dps = 40
rng = np.random.default_rng(20271218)


def ext(v):
    """An exact value as a long double literal (21 significant digits)."""
    with decimal.localcontext() as context:
        context.prec = 21
        d = decimal.Decimal(v.numerator) / decimal.Decimal(v.denominator)
    return f"{d:.20e}L".replace("e+", "e")


def held(text):
    """The 80-bit real nearest the decimal text, exactly."""
    with mpmath.workprec(64):
        v = mpmath.mpf(text)
    man, exp = v.man_exp if v != 0 else (0, 0)
    man = int(man) * (-1 if v < 0 and man > 0 else 1)
    return F(man) * F(2) ** exp


def rank(rows):
    A = [list(r) for r in rows]
    r = 0
    for c in range(len(A[0])):
        p = next((k for k in range(r, len(A)) if A[k][c] != 0), None)
        if p is None:
            continue
        A[r], A[p] = A[p], A[r]
        for k in range(len(A)):
            if k != r and A[k][c] != 0:
                f = A[k][c] / A[r][c]
                A[k] = [a - f * b for a, b in zip(A[k], A[r])]
        r += 1
    return r


def solve_exact(rows, rhs):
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


cases = []


def case(name, columns, y):
    """columns: the variables' decimal texts, each a list over the rows."""
    m = len(columns)
    n = len(y)
    X = [[F(1)] + [held(col[i]) for col in columns] for i in range(n)]
    Y = [held(v) for v in y]
    # The columns that are combinations of the constant and the ones before.
    kept, dependent = [0], []
    for j in range(1, m + 1):
        if rank([[r[k] for k in kept + [j]] for r in X]) == len(kept) + 1:
            kept.append(j)
        else:
            dependent.append(j)
    coef_kept = solve_exact([[r[k] for k in kept] for r in X], Y)
    coef = [F(0)] * (m + 1)
    for k, c in zip(kept, coef_kept):
        coef[k] = c
    fit = [sum(c * v for c, v in zip(coef, r)) for r in X]
    mean = sum(Y) / n
    sse = sum((a - b) ** 2 for a, b in zip(Y, fit))
    ssr = sum((b - mean) ** 2 for b in fit)
    sst = sum((a - mean) ** 2 for a in Y)
    multiple_r = F(0) if ssr + sse == 0 else mpmath.sqrt(mpmath.mpf(ssr.numerator) / ssr.denominator
                                                           / (mpmath.mpf((ssr + sse).numerator) / (ssr + sse).denominator))
    r_text = "0.0L" if multiple_r == 0 else mpmath.nstr(multiple_r, 21, min_fixed=1, max_fixed=0) + "L"
    rows = ", ".join('"' + v + '"' for i in range(n) for v in [col[i] for col in columns])
    cases.append(f'    {{"{name}", {m}, {{{rows}}}, {{{", ".join(chr(34) + v + chr(34) for v in y)}}}, '
                 f'{{{", ".join(str(d) for d in dependent)}}}, {{{", ".join(ext(c) for c in coef)}}}, '
                 f'{ext(sse)}, {ext(ssr)}, {ext(sst)}, {r_text}}},')


def texts(values, digits=None):
    out = []
    for v in values:
        if isinstance(v, str):
            out.append(v)
        elif digits is None:
            out.append(repr(float(v)) if not float(v).is_integer() else str(int(v)))
        else:
            out.append(f"{v:.{digits}f}")
    return out


# The constant again, in front of a variable: y = 1 + 2 x2 exactly.
case("constant column before a variable", [["1"] * 5, texts(range(1, 6))], texts([3, 5, 7, 9, 11]))
# x1, 2 x1 and x3: the second repeats the first.
x1 = texts(np.round(rng.uniform(-5, 5, 9), 2), 2)
x3 = texts(np.round(rng.uniform(0, 10, 9), 1), 1)
y = texts(np.round(1 + 0.5 * np.array([float(v) for v in x1]) - 2 * np.array([float(v) for v in x3])
                   + rng.normal(0, 0.3, 9), 3), 3)
case("x1, 2 x1 and x3", [x1, [str(decimal.Decimal(v) * 2) for v in x1], x3], y)
# A 0/1 variable with a trend.
case("a 0/1 variable and a trend", [texts([0, 1, 0, 1, 0, 1, 0]), texts(range(1, 8))], texts([2, 5, 4, 13, 12, 25, 24]))
# Three 0/1 indicators of one grouping: they add up to the constant.
groups = [0, 1, 2, 0, 1, 2, 0, 1, 2, 1]
case("indicators that add up to the constant",
     [texts([1 if g == k else 0 for g in groups]) for k in range(3)] + [texts(range(1, 11))],
     texts(np.round(rng.normal(10, 2, 10), 2), 2))
# x .. x^10 on x = 1..20 with y the sum of x^k, k = 0..10: every coefficient 1.
x = list(range(1, 21))
case("powers 1..10 of x = 1..20, every coefficient 1", [[str(v ** k) for v in x] for k in range(1, 11)],
     [str(sum(v ** k for k in range(11))) for v in x])
# x .. x^5 on x = 0..20 (exact), and with noise in the sixth digit.
x = list(range(0, 21))
case("powers 1..5 of x = 0..20, exact", [[str(v ** k) for v in x] for k in range(1, 6)],
     [str(sum(v ** k for k in range(6))) for v in x])
case("powers 1..5 of x = 0..20, noisy", [[str(v ** k) for v in x] for k in range(1, 6)],
     [str(sum(v ** k for k in range(6)) + int(rng.integers(-10 ** 5, 10 ** 5)) * (1 + v ** 5 // 10 ** 5)) for v in x])
# Powers 1..10 of x clustered in [-9, -3], y near 0.85 with ten digits.
xs = np.sort(np.round(rng.uniform(-9, -3, 60), 4))
xs_t = [f"{v:.4f}" for v in xs]
decimal.getcontext().prec = 100
cols = [[str(decimal.Decimal(v) ** k) for v in xs_t] for k in range(1, 11)]
case("powers 1..10 of x clustered in [-9, -3]", cols,
     [f"{0.85 + 0.01 * np.sin(v) + rng.normal(0, 0.003):.10f}" for v in xs])
# Nearly collinear: x2 = x1 + 1e-7 (i^2 mod 7), y = 1 + 2 x1 + 3 x2.
x1 = list(range(1, 13))
x2 = [F(v) + F(i * i % 7, 10 ** 7) for i, v in enumerate(x1, 1)]
case("nearly collinear columns", [texts(x1), [f"{float(v):.7f}" for v in x2]],
     [f"{float(1 + 2 * a + 3 * b):.7f}" for a, b in zip(x1, x2)])
# Columns whose spread is 1e-8 of their mean.
a = [f"{1000 + 1e-5 * v:.5f}" for v in rng.integers(0, 100, 15)]
b = [f"{5e6 + 0.05 * v:.2f}" for v in rng.integers(0, 100, 15)]
y = [f"{3 + 0.4 * (float(F(p)) - 1000) * 1e5 - 2 * (float(F(q)) - 5e6) * 20 + rng.normal(0, 0.5):.4f}"
     for p, q in zip(a, b)]
case("columns whose spread is 1e-8 of their mean", [a, b], y)
# Mixed scales and offsets, as in long economic series.
n = 16
c1 = [f"{83 + v:.1f}" for v in np.round(rng.uniform(0, 30, n), 1)]
c2 = [f"{234289 + v:.0f}" for v in np.round(rng.uniform(0, 2e5, n))]
c3 = [f"{2356 + v:.0f}" for v in np.round(rng.uniform(0, 2500, n))]
c4 = [f"{1590 + v:.0f}" for v in np.round(rng.uniform(0, 1200, n))]
c5 = [f"{107608 + v:.0f}" for v in np.round(rng.uniform(0, 1.3e4, n))]
c6 = [str(1947 + i) for i in range(n)]
y = [f"{60323 + 400 * i + rng.normal(0, 300):.0f}" for i in range(n)]
case("six variables with offsets and mixed scales", [c1, c2, c3, c4, c5, c6], y)
# Data near 1e-8 and 1e8 in one fit.
p = [f"{v:.3e}" for v in rng.uniform(1e-8, 9e-8, 12)]
q = [f"{v:.0f}" for v in rng.uniform(1e8, 9e8, 12)]
y = [f"{5 + 3e8 * float(u) - 2e-8 * float(w) + rng.normal(0, 0.05):.6f}" for u, w in zip(p, q)]
case("x1 near 1e-8 and x2 near 1e8", [p, q], y)
# One column constant at a value with no exact binary form.
case("a column constant at 0.1", [texts(range(1, 7)), ["0.1"] * 6], texts([2.5, 3.1, 4.2, 4.9, 6.1, 7.0], 1))

with open("multiple_regression_reference.h", "w") as f:
    f.write("// Hard designs for multiple regression and their exact least-squares answers,\n")
    f.write("// written by multiple_regression_reference.py.\n")
    f.write("#pragma once\n\n#include <vector>\n\nnamespace multiple_regression_reference {\n\n")
    f.write("// m variables; x row by row and y as decimal texts; the variables that are\n"
            "// combinations of the constant and those before them; [b0..bm] of the fit\n"
            "// without them (0 for them); SSE, SSR, SST; the multiple correlation.\n")
    f.write("struct Case {\n  const char* name;\n  int m;\n  std::vector<const char*> x, y;\n"
            "  std::vector<int> dependent;\n  std::vector<long double> coef;\n"
            "  long double sse, ssr, sst, multiple_r;\n};\n\n")
    f.write("inline const std::vector<Case> kCases = {\n" + "\n".join(cases) + "\n};\n\n")
    f.write("}  // namespace multiple_regression_reference\n")
