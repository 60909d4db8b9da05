#!/usr/bin/python3
"""Writes eigen_hard_inputs.h: eigenvalue problems whose answers span many
orders of magnitude, with references from mpmath at 50 digits.

Symmetric matrices: a large value beside a small block, the Hilbert matrix of
order 12, and graded matrices D M D (M well conditioned, D spanning 1e3 down
to 1e-8), whose eigenvalues run from about 1e6 down to 1e-16 and are
determined by the entries to high relative accuracy. Their references are the
eigenvalues (ascending) and unit eigenvectors (largest component positive)
of the exact decimal values of the texts, from mpmath.eigsy, and each
eigenvalue's tolerance: the extended precision's epsilon times its condition
under small relative changes of the entries, |v|^T |A| |v| / |lambda| (at
least 16), the accuracy a method that keeps relative accuracy reaches.

Companion matrices of polynomials (first row minus the coefficients after the
leading 1, ones below the diagonal), whose references are the polynomial's
roots from mpmath.polyroots, with a relative tolerance per matrix: the
roots of (x-1)...(x-8) are much more sensitive than those of the lower
degrees.

Every matrix is given as the texts typed into the grid. Run from the
repository root with /usr/bin/python3; the output is committed."""
import sys

import mpmath
import numpy as np

mpmath.mp.dps = 50
HERE = "tests/analysis/numeric/"
EPS80 = mpmath.mpf(2) ** -63


def ref(x):
    """A reference value as a C++ long double literal text (25 digits)."""
    x = mpmath.mpf(x)
    if x == 0:
        return "0"
    return mpmath.nstr(x, 25, min_fixed=1, max_fixed=0)


def text(x):
    """The text of a double with 17 significant digits."""
    return "%.17g" % x


def mp_matrix(cells):
    return mpmath.matrix([[mpmath.mpf(t) for t in row] for row in cells])


# ---- symmetric matrices -------------------------------------------------------------

def hilbert(n):
    return [[repr(1.0 / (i + j + 1)) for j in range(n)] for i in range(n)]


def graded(n, seed, definite, order=None):
    """D M D with M = Q diag(mu) Q^T, mu in [1, 4] (negative for half of them
    when not definite), and D = diag(d), d from 1e3 down to 1e-8, its order
    permuted by `order` when given."""
    rng = np.random.RandomState(seed)
    q, _ = np.linalg.qr(rng.standard_normal((n, n)))
    mu = rng.uniform(1, 4, n)
    if not definite:
        mu[::2] *= -1
    m = q @ np.diag(mu) @ q.T
    d = np.logspace(3, -8, n)
    if order is not None:
        d = d[order]
    return [[text(m[i, j] * d[i] * d[j]) for j in range(n)] for i in range(n)]


def symmetric_cells(cells):
    """The lower triangle's texts mirrored, so the matrix is symmetric as typed."""
    n = len(cells)
    return [[cells[max(i, j)][min(i, j)] for j in range(n)] for i in range(n)]


symmetric_cases = [
    ("a large value beside a small block",
     [["1e6", "0", "0"], ["0", "2e-4", "1e-4"], ["0", "1e-4", "2e-4"]]),
    ("Hilbert 12", hilbert(12)),
    ("graded positive definite 8", symmetric_cells(graded(8, 11, True))),
    ("graded positive definite 12, scales shuffled",
     symmetric_cells(graded(12, 12, True, [5, 0, 11, 3, 8, 1, 10, 6, 2, 9, 4, 7]))),
    ("graded indefinite 8", symmetric_cells(graded(8, 13, False))),
]


def symmetric_entry(name, cells):
    a = mp_matrix(cells)
    w, q = mpmath.eigsy(a)
    order = sorted(range(a.rows), key=lambda i: w[i])
    values = [w[i] for i in order]
    vectors, tols = [], []
    for i in order:
        v = [q[k, i] for k in range(a.rows)]
        big = max(v, key=abs)
        vectors.append([x if big > 0 else -x for x in v])
        spread = sum(abs(v[j]) * abs(a[j, k]) * abs(v[k]) for j in range(a.rows) for k in range(a.rows))
        tols.append(EPS80 * max(16, spread / abs(w[i])))
    check = sorted(np.linalg.eigvalsh(np.array([[float(t) for t in row] for row in cells])))
    big = max(abs(float(x)) for x in values)
    assert np.allclose([float(x) for x in values], check, rtol=0, atol=1e-12 * big), name
    return dict(name=name, cells=cells, values=values, vectors=vectors, tols=tols)


# ---- companion matrices ---------------------------------------------------------------

def poly_from_roots(roots):
    """Coefficients, highest power first, of the product of (x - r)."""
    c = [mpmath.mpf(1)]
    for r in roots:
        c = [a - r * b for a, b in zip(c + [0], [0] + c)]
    return c


def times(a, b):
    out = [0] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            out[i + j] += x * y
    return out


def companion(coefficients):
    """The companion matrix's texts; the coefficients must be integers."""
    n = len(coefficients) - 1
    first = [str(int(-c)) for c in coefficients[1:]]
    return [first] + [["1" if j == i else "0" for j in range(n)] for i in range(n - 1)]


general_cases = [
    ("companion of (x-1)...(x-5)", poly_from_roots([1, 2, 3, 4, 5]), 1e-16),
    ("companion of (x-1)...(x-5)(x^2+1)", times(poly_from_roots([1, 2, 3, 4, 5]), [1, 0, 1]), 1e-16),
    ("companion of (x-1)...(x-8)", poly_from_roots(range(1, 9)), 1e-14),
    ("companion of (x+3)(x-10)(x^2-2x+5)(x^2+9)",
     times(times(poly_from_roots([-3, 10]), [1, -2, 5]), [1, 0, 9]), 1e-16),
]


def general_entry(name, coefficients, tol):
    cells = companion(coefficients)
    roots = mpmath.polyroots([mpmath.mpf(c) for c in coefficients], maxsteps=500, extraprec=500)
    roots = sorted(roots, key=lambda z: (round(float(mpmath.re(z)), 9), float(mpmath.im(z))))
    check = sorted(np.linalg.eigvals(np.array([[float(t) for t in row] for row in cells])),
                   key=lambda z: (round(z.real, 9), z.imag))
    assert np.allclose([complex(z) for z in roots], check, atol=1e-6), name
    return dict(name=name, cells=cells, roots=roots, tol=tol)


# ---- output ----------------------------------------------------------------------------

def cstr(s):
    return '"' + s + '"'


def cells_literal(cells):
    return "{" + ", ".join("{" + ", ".join(cstr(t) for t in row) + "}" for row in cells) + "}"


def refs(values):
    return "{" + ", ".join(cstr(ref(x)) for x in values) + "}"


def main():
    o = ["// Eigenvalue problems whose answers span many orders of magnitude, as the\n"
         "// texts typed into the grid, with references of their exact decimal values.\n"
         "// Written by eigen_hard_inputs.py (mpmath at 50 digits, checked against\n"
         "// numpy); do not edit.\n"
         "#pragma once\n\n#include <string>\n#include <vector>\n\n"
         "namespace numora::fixtures::eigen_hard {\n\n"
         "using Cells = std::vector<std::vector<std::string>>;\n\n"
         "// Eigenvalues ascending; vectors[i] is the unit eigenvector of values[i],\n"
         "// its largest component positive; tols[i] the relative tolerance of\n"
         "// values[i] and the absolute one of the components of vectors[i].\n"
         "struct SymmetricCase {\n  const char* name;\n  Cells cells;\n"
         "  std::vector<std::string> values;\n  Cells vectors;\n  std::vector<double> tols;\n};\n\n"
         "inline const std::vector<SymmetricCase>& SymmetricCases() {\n"
         "  static const std::vector<SymmetricCase> cases = {\n"]
    for e in (symmetric_entry(*c) for c in symmetric_cases):
        vectors = "{" + ", ".join(refs(v) for v in e["vectors"]) + "}"
        tols = "{" + ", ".join(repr(float(t)) for t in e["tols"]) + "}"
        o.append(f"      {{{cstr(e['name'])},\n       {cells_literal(e['cells'])},\n"
                 f"       {refs(e['values'])},\n       {vectors},\n       {tols}}},\n")
    o.append("  };\n  return cases;\n}\n\n")
    o.append("// Companion matrices and their roots, by real part (to 9 decimals), then\n"
             "// imaginary part.\n"
             "struct CompanionCase {\n  const char* name;\n  Cells cells;\n"
             "  std::vector<std::string> re, im;\n  double tol;  // relative\n};\n\n"
             "inline const std::vector<CompanionCase>& CompanionCases() {\n"
             "  static const std::vector<CompanionCase> cases = {\n")
    for e in (general_entry(*c) for c in general_cases):
        re = refs([mpmath.re(z) for z in e["roots"]])
        im = refs([mpmath.im(z) for z in e["roots"]])
        o.append(f"      {{{cstr(e['name'])}, {cells_literal(e['cells'])},\n       {re},\n       {im}, {e['tol']!r}}},\n")
    o.append("  };\n  return cases;\n}\n\n}  // namespace numora::fixtures::eigen_hard\n")
    path = sys.argv[1] if len(sys.argv) > 1 else HERE + "eigen_hard_inputs.h"
    with open(path, "w") as f:
        f.write("".join(o))


if __name__ == "__main__":
    main()
