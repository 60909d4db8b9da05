#!/usr/bin/python3
"""Writes regression_reference.h: reference values computed with numpy for
the least-squares and correlation tests. Run it from this folder with Debian's
python3 (python3-numpy) and commit the header it writes."""
import itertools
import numpy as np

rng = np.random.default_rng(20261217)
out = []


def arr(name, values):
    body = ", ".join(repr(float(v)) for v in values)
    out.append(f"inline constexpr double {name}[] = {{{body}}};")


def regression(name, X, y):
    n, m = X.shape
    D = np.column_stack([np.ones(n), X])
    beta, *_ = np.linalg.lstsq(D, y, rcond=None)
    fit = D @ beta
    sse = float(np.sum((y - fit) ** 2))
    ssr = float(np.sum((fit - y.mean()) ** 2))
    sst = float(np.sum((y - y.mean()) ** 2))
    multiple_r = np.sqrt(ssr / (ssr + sse))
    corr = np.corrcoef(y, fit)[0, 1]
    deviation = np.sqrt(sse / (m - 2)) if m > 2 else sse
    arr(f"{name}X", X.ravel())
    arr(f"{name}Y", y)
    arr(f"{name}Beta", beta)
    arr(f"{name}Stats", [sse, ssr, sst, multiple_r, corr, deviation])


# Three variables with noise, twelve observations.
X3 = np.round(rng.uniform(-5, 5, size=(12, 3)), 2)
y3 = np.round(1.5 + X3 @ np.array([2.0, -0.75, 0.3]) + rng.normal(0, 0.4, 12), 2)
out.append("// Three variables, twelve observations: x row by row, y, [b0..b3], [SSE, SSR, SST, R, r, s].")
regression("kThreeVar", X3, y3)

# A cubic in one variable, fifteen points, through its powers.
x = np.round(np.linspace(-2, 3, 15), 3)
yc = np.round(0.5 - 1.2 * x + 0.4 * x**2 + 0.25 * x**3 + rng.normal(0, 0.05, 15), 3)
out.append("// Degree 3 on fifteen points: x, y, [b0..b3], [SSE, SSR, SST, R, r, s].")
arr("kCubicX", x)
arr("kCubicY", yc)
Dc = np.vander(x, 4, increasing=True)
bc, *_ = np.linalg.lstsq(Dc, yc, rcond=None)
fc = Dc @ bc
sse = float(np.sum((yc - fc) ** 2))
ssr = float(np.sum((fc - yc.mean()) ** 2))
sst = float(np.sum((yc - yc.mean()) ** 2))
arr("kCubicBeta", bc)
arr("kCubicStats", [sse, ssr, sst, np.sqrt(ssr / (ssr + sse)), np.corrcoef(yc, fc)[0, 1], np.sqrt(sse / 1)])

# Quadratic forced through (1.5, 2): least squares of y - Y0 on (x - X0), (x - X0)^2.
x0, y0 = 1.5, 2.0
xp = np.round(np.linspace(-1, 4, 11), 2)
yp = np.round(2 + 0.8 * (xp - x0) - 0.3 * (xp - x0) ** 2 + rng.normal(0, 0.1, 11), 3)
Dp = np.column_stack([(xp - x0), (xp - x0) ** 2])
cp, *_ = np.linalg.lstsq(Dp, yp - y0, rcond=None)
out.append("// Degree 2 through (1.5, 2): x, y, [c1, c2].")
arr("kThroughX", xp)
arr("kThroughY", yp)
arr("kThroughCoef", cp)

# Correlation measures of two columns.
a = np.round(rng.normal(3, 2, 20), 2)
b = np.round(0.6 * a + rng.normal(0, 1.5, 20), 2)
out.append("// Two columns: a, b, [population covariance, Pearson r, dot, |a|, |b|, angle].")
arr("kPairA", a)
arr("kPairB", b)
arr("kPairStats", [np.cov(a, b, bias=True)[0, 1], np.corrcoef(a, b)[0, 1], a @ b, np.linalg.norm(a),
                   np.linalg.norm(b), np.arccos(a @ b / (np.linalg.norm(a) * np.linalg.norm(b)))])

# Least-absolute-deviation line: an optimal line passes through two of the
# points, so the best of all pairs is the reference.
xl = np.round(rng.uniform(0, 10, 15), 2)
yl = np.round(1.0 + 0.5 * xl + rng.laplace(0, 0.5, 15), 2)
yl[3] += 25  # an outlier least squares follows and the LAD line ignores
best = None
for i, j in itertools.combinations(range(15), 2):
    if xl[i] == xl[j]:
        continue
    slope = (yl[j] - yl[i]) / (xl[j] - xl[i])
    icpt = yl[i] - slope * xl[i]
    dev = np.sum(np.abs(yl - (icpt + slope * xl)))
    if best is None or dev < best[0]:
        best = (dev, icpt, slope)
out.append("// Fifteen points with an outlier: x, y, [intercept, slope, mean absolute deviation] of the LAD line.")
arr("kLadX", xl)
arr("kLadY", yl)
arr("kLadLine", [best[1], best[2], best[0] / 15])

with open("regression_reference.h", "w") as f:
    f.write("// Reference values computed with numpy by regression_reference.py.\n")
    f.write("#pragma once\n\nnamespace regression_reference {\n\n")
    f.write("\n".join(out))
    f.write("\n\n}  // namespace regression_reference\n")
