#!/usr/bin/python3
"""Writes regression_task_reference.h: least-squares fits computed with numpy
for the computation window's regression tests. Run it from this folder with
Debian's python3 (python3-numpy) and commit the header it writes."""
import numpy as np

rng = np.random.default_rng(20261217)
out = []


def arr(name, values):
    body = ", ".join(repr(float(v)) for v in values)
    out.append(f"inline constexpr double {name}[] = {{{body}}};")


def grid(name, X, y):
    rows = []
    for xi, yi in zip(X, y):
        cells = ", ".join(f'"{v:g}"' for v in list(xi) + [yi])
        rows.append(f"{{{cells}}}")
    out.append(f"inline const std::vector<std::vector<std::string>> {name} = {{{', '.join(rows)}}};")


def fit(name, X, y, D):
    """D: the design without the intercept column, as the window builds it."""
    n, m = D.shape
    full = np.column_stack([np.ones(n), D])
    beta, *_ = np.linalg.lstsq(full, y, rcond=None)
    yfit = full @ beta
    sse = float(np.sum((y - yfit) ** 2))
    ssr = float(np.sum((yfit - y.mean()) ** 2))
    multiple_r = np.sqrt(ssr / (ssr + sse))
    corr = np.corrcoef(y, yfit)[0, 1]
    deviation = np.sqrt(sse / (m - 2)) if m > 2 else sse
    grid(f"{name}Grid", X, y)
    arr(f"{name}Beta", beta)
    arr(f"{name}Stats", [sse, ssr + sse, multiple_r, corr, deviation])


out.append("// Three variables, ten observations: the grid (x1, x2, x3, y), [b0..b3],")
out.append("// [SSE, SSR + SSE, R, r, s].")
X3 = np.round(rng.uniform(-4, 6, size=(10, 3)), 2)
y3 = np.round(0.8 + X3 @ np.array([1.25, -2.5, 0.4]) + rng.normal(0, 0.3, 10), 2)
fit("kLinear", X3, y3, X3)

out.append("// Quadratic in two variables, twelve observations: the grid (x1, x2, y),")
out.append("// [b0, X1^2, X2^2, X1X2, X1, X2], [SSE, SSR + SSE, R, r, s].")
X2 = np.round(rng.uniform(-3, 3, size=(12, 2)), 1)
x1, x2 = X2[:, 0], X2[:, 1]
y2 = np.round(2 + 0.5 * x1**2 - 0.3 * x2**2 + 0.8 * x1 * x2 - 1.5 * x1 + 0.7 * x2 + rng.normal(0, 0.2, 12), 2)
fit("kQuadratic", X2, y2, np.column_stack([x1**2, x2**2, x1 * x2, x1, x2]))

with open("regression_task_reference.h", "w") as f:
    f.write("// Reference values computed with numpy by regression_task_reference.py.\n")
    f.write("#pragma once\n\n#include <string>\n#include <vector>\n\n")
    f.write("namespace regression_task_reference {\n\n")
    f.write("\n".join(out))
    f.write("\n\n}  // namespace regression_task_reference\n")
