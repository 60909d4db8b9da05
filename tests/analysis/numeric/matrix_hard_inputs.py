#!/usr/bin/python3
"""Writes matrix_hard_inputs.h: hard inputs for the matrix routines and
commands (Hilbert matrices, matrices scaled by 1e9 and 1e-9, data near 1e-8
and 1e300, rank-deficient divisors, permutation and cyclic matrices) with
their references.

Every matrix is given as the texts typed into the grid. References are of
the exact decimal values of those texts: determinants, inverses and products
in exact rational arithmetic (fractions), singular values, pseudo-inverses
and eigenvalues with mpmath at 60 digits, ranks and cut-offs checked against
numpy (numpy.linalg.matrix_rank, numpy.linalg.pinv with rcond = max(m, n) x
eps). Each case carries the relative tolerance its condition allows. Run from
the repository root with /usr/bin/python3; the output is committed."""
from decimal import Decimal, getcontext
from fractions import Fraction
import sys

import mpmath
import numpy as np

mpmath.mp.dps = 60
getcontext().prec = 80
EPS = np.finfo(float).eps
HERE = "tests/analysis/numeric/"


# ---- texts and exact values ---------------------------------------------------------

def text(x):
    """The shortest text of a double that reads back to it."""
    return repr(float(x)) if not float(x).is_integer() or abs(x) >= 1e16 else str(int(x))


def exact(t):
    return Fraction(t)  # decimal texts are read exactly


def exact_matrix(cells):
    return [[exact(t) for t in row] for row in cells]


def mp_matrix(cells):
    return mpmath.matrix([[mpmath.mpf(t) for t in row] for row in cells])


def np_matrix(cells):
    return np.array([[float(t) for t in row] for row in cells])


def det_exact(a):
    a = [row[:] for row in a]
    n = len(a)
    det = Fraction(1)
    for k in range(n):
        p = next((i for i in range(k, n) if a[i][k] != 0), None)
        if p is None:
            return Fraction(0)
        if p != k:
            a[k], a[p] = a[p], a[k]
            det = -det
        det *= a[k][k]
        for i in range(k + 1, n):
            f = a[i][k] / a[k][k]
            for j in range(k, n):
                a[i][j] -= f * a[k][j]
    return det


def inverse_exact(a):
    n = len(a)
    w = [row[:] + [Fraction(int(i == j)) for j in range(n)] for i, row in enumerate(a)]
    for k in range(n):
        p = next((i for i in range(k, n) if w[i][k] != 0), None)
        if p is None:
            return None
        w[k], w[p] = w[p], w[k]
        piv = w[k][k]
        w[k] = [x / piv for x in w[k]]
        for i in range(n):
            if i != k and w[i][k] != 0:
                f = w[i][k]
                w[i] = [x - f * y for x, y in zip(w[i], w[k])]
    return [row[n:] for row in w]


def product_exact(a, b):
    return [[sum(a[i][l] * b[l][j] for l in range(len(b))) for j in range(len(b[0]))]
            for i in range(len(a))]


def cond2(cells):
    """The condition of the matrix with each row scaled to a largest magnitude
    of 1 (the eliminations judge each row by its own scale)."""
    a = mp_matrix(cells)
    for i in range(a.rows):
        big = max(abs(a[i, j]) for j in range(a.cols))
        for j in range(a.cols):
            a[i, j] /= big
    s = mpmath.svd_r(a, compute_uv=False)
    return float(max(s) / min(s)) if min(s) != 0 else float("inf")


def ref(x):
    """A reference value as a C++ long double literal text (21 digits)."""
    if isinstance(x, Fraction):
        x = mpmath.mpf(x.numerator) / x.denominator
    x = mpmath.mpf(x)
    if x == 0:
        return "0"
    return mpmath.nstr(x, 21, min_fixed=1, max_fixed=0).replace("e", "e")


# ---- the matrices -------------------------------------------------------------------

def hilbert(n, scale=1.0):
    return [[text(scale / (i + j + 1)) for j in range(n)] for i in range(n)]


def decimal_text(x):
    """The exact decimal text of a fraction whose denominator divides a power of ten."""
    for k in range(0, 60):
        if (x * 10 ** k).denominator == 1:
            d = Decimal((x * 10 ** k).numerator).scaleb(-k)
            return format(d.normalize(), "f") if -30 < d.adjusted() < 16 else str(d.normalize())
    raise ValueError(x)


def scaled(cells, factor):
    """Each text times the factor, exactly."""
    return [[decimal_text(exact(t) * Fraction(factor)) for t in row] for row in cells]


def cyclic(n):
    return [["1" if (i - j) % n == 1 else "0" for j in range(n)] for i in range(n)]


def decimals(rng, m, n, digits=2, low=-9, high=9):
    return [[decimal_text(Fraction(str(round(rng.uniform(low, high), digits)))) for _ in range(n)]
            for _ in range(m)]


def rank_deficient(rng, m, n, r):
    """m x n of rank r: the exact product of m x r and r x n decimal factors."""
    left = exact_matrix(decimals(rng, m, r, 1))
    right = exact_matrix(decimals(rng, r, n, 1))
    return [[decimal_text(x) for x in row] for row in product_exact(left, right)]


rng = np.random.RandomState(20260420)

issue_big = [["1e9", "2e9", "0"], ["3e9", "1e9", "5e8"], ["0", "4e9", "2e9"]]
square_cases = [
    ("scaled by 1e9", issue_big),
    ("scaled by 1e-9", [["1e-9", "2e-9", "0"], ["3e-9", "1e-9", "5e-10"], ["0", "4e-9", "2e-9"]]),
    ("tiny leading pivot", [["1e-20", "1", "1"], ["1", "1", "0"], ["1", "0", "1"]]),
    ("Hilbert 4", hilbert(4)),
    ("Hilbert 8", hilbert(8)),
    ("Hilbert 6 scaled by 1e9", hilbert(6, 1e9)),
    ("Hilbert 6 scaled by 1e-9", hilbert(6, 1e-9)),
    ("cyclic permutation 5", cyclic(5)),
    ("exchange 4", [["1" if i + j == 3 else "0" for j in range(4)] for i in range(4)]),
    ("data near 1e-8", [["3e-8", "1e-8", "2e-8"], ["2e-8", "5e-8", "1e-8"], ["1e-8", "1e-8", "4e-8"]]),
    ("data near 1e300", [["1e300", "2e300"], ["3e300", "5e300"]]),
    ("data near 1e-300", [["2e-300", "1e-300", "0"], ["1e-300", "3e-300", "1e-300"], ["0", "1e-300", "4e-300"]]),
    ("rows of very different scales", [["1", "1"], ["1e-20", "2e-20"]]),
    ("diagonal 1e-300 and 1", [["1e-300", "0"], ["0", "1"]]),
    ("singular 3 x 3", [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"]]),
    ("singular decimals", [["0.1", "0.7", "0.3"], ["0.3", "2.1", "0.9"], ["0.2", "0.5", "0.4"]]),
    ("singular scaled by 1e-9", [["1e-9", "2e-9"], ["2e-9", "4e-9"]]),
    ("singular scaled by 1e9", [["1e9", "2e9", "3e9"], ["4e9", "5e9", "6e9"], ["7e9", "8e9", "9e9"]]),
    ("rank 3 of 5", rank_deficient(rng, 5, 5, 3)),
    ("rank 4 of 6", rank_deficient(rng, 6, 6, 4)),
    ("random 7", decimals(rng, 7, 7)),
]


def square_entry(name, cells):
    a = exact_matrix(cells)
    n = len(cells)
    d = det_exact(a)
    inv = inverse_exact(a) if d != 0 else None
    c = cond2(cells) if d != 0 else float("inf")
    # Extended elimination of the typed values: error about cond x 1e-19;
    # double Gauss-Jordan: cond x eps. Some slack for the growth.
    det_tol = max(1e-15, 64 * c * 1.1e-19 * n) if inv is not None else 0.0
    inv_tol = max(1e-13, 16 * c * EPS * n) if inv is not None else 0.0
    if inv is not None:
        # numpy agrees, where the double matrix can be inverted at all
        x = np_matrix(cells)
        big = max(abs(v) for row in inv for v in row)
        if float(big) < 1e300:
            assert np.allclose(np.linalg.inv(x), [[float(v) for v in row] for row in inv],
                               rtol=0, atol=float(big) * max(inv_tol, 1e-12)), name
    return dict(name=name, n=n, cells=cells, det=d, inv=inv, det_tol=det_tol, inv_tol=inv_tol)


# ---- ranks ---------------------------------------------------------------------------

rank_cases = [
    ("diag(1e-6, 1e-6)", [["1e-6", "0"], ["0", "1e-6"]]),
    ("difference of 1e-6", [["1", "1"], ["1", "1.000001"]]),
    ("rank 2 scaled by 1e-9", scaled([["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"]], "1e-9")),
    ("rank 2 scaled by 1e9", scaled([["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"]], "1e9")),
    ("rank 2 decimals", [["0.1", "0.7", "0.3"], ["0.3", "2.1", "0.9"], ["0.2", "0.5", "0.4"]]),
    ("Hilbert 6", hilbert(6)),
    ("Hilbert 6 scaled by 1e-9", hilbert(6, 1e-9)),
    ("rank 3 of 5 x 7", rank_deficient(rng, 5, 7, 3)),
    ("rank 2 of 6 x 4", rank_deficient(rng, 6, 4, 2)),
    ("rank 2 of 4 x 4 near 1e300", scaled(rank_deficient(rng, 4, 4, 2), "1e297")),
    ("rank 1 near 1e-8", [["1e-8", "2e-8", "3e-8"], ["2e-8", "4e-8", "6e-8"]]),
    ("rows of very different scales", [["1e9", "2e9"], ["1", "3"]]),
    ("cyclic permutation 5", cyclic(5)),
    ("zero", [["0", "0", "0"], ["0", "0", "0"]]),
]


def rank_entry(name, cells):
    x = np_matrix(cells)
    m, n = x.shape
    s = [abs(v) for v in mpmath.svd_r(mp_matrix(cells), compute_uv=False)]
    tol = max(s) * max(m, n) * EPS
    r = sum(1 for v in s if v > tol)
    # only clear cases: no singular value within a factor 100 of the cut-off,
    # and numpy agrees
    assert all(v > 100 * tol or v < tol / 100 or v == 0 for v in s), (name, s, tol)
    assert r == int(np.linalg.matrix_rank(x)), name
    return dict(name=name, m=m, n=n, cells=cells, rank=r)


# ---- products --------------------------------------------------------------------------

product_cases = [
    ("small factors", [["1e-5", "0"]], [["1e-4"], ["0"]]),
    ("exact cancellation", [["1", "1"]], [["1"], ["-1"]]),
    ("decimal cancellation", [["0.1", "0.2"], ["0.3", "0.7"]], [["0.3", "1"], ["-0.15", "2"]]),
    ("scaled by 1e-9", scaled(decimals(rng, 3, 4), "1e-9"), scaled(decimals(rng, 4, 2), "1e-9")),
    ("scaled by 1e9", scaled(decimals(rng, 3, 4), "1e9"), scaled(decimals(rng, 4, 3), "1e9")),
    ("data near 1e-8", [["3e-8", "1e-8"], ["2e-8", "-5e-8"]], [["1e-8", "4e-8"], ["2e-8", "3e-8"]]),
    ("data near 1e150", [["3e150", "1e150"]], [["1e150"], ["2e150"]]),
]


def product_entry(name, a_cells, b_cells):
    c = product_exact(exact_matrix(a_cells), exact_matrix(b_cells))
    return dict(name=name, a=a_cells, b=b_cells, c=c)


# ---- pseudo-inverses -------------------------------------------------------------------

def rank_one_15_digits(seed):
    r = np.random.RandomState(seed)
    u, v = r.uniform(-3, 3, 3), r.uniform(-3, 3, 3)
    return [[format(x, ".15g") for x in row] for row in np.outer(u, v)]


def pick_rank_one():
    """Rank-one 3 x 3 divisors typed with 15 digits whose second singular
    value is clearly below the cut-off."""
    found = []
    seed = 1
    while len(found) < 2:
        cells = rank_one_15_digits(seed)
        s = mpmath.svd_r(mp_matrix(cells), compute_uv=False)
        s = sorted([abs(x) for x in s], reverse=True)
        if s[1] < 3 * EPS * s[0] / 100:
            found.append(cells)
        seed += 1
    return found


pinv_cases = [("rank one typed with 15 digits", c) for c in pick_rank_one()] + [
    ("Hilbert 6", hilbert(6)),
    ("tall 5 x 3 scaled by 1e9", scaled(decimals(rng, 5, 3), "1e9")),
    ("tall 5 x 3 scaled by 1e-9", scaled(decimals(rng, 5, 3), "1e-9")),
    ("wide 3 x 5", decimals(rng, 3, 5)),
    ("rank 2 of 4 x 4 scaled by 1e-9", scaled(rank_deficient(rng, 4, 4, 2), "1e-9")),
    ("rank 2 of 4 x 5 scaled by 1e9", scaled(rank_deficient(rng, 4, 5, 2), "1e9")),
    ("data near 1e-8", [["3e-8", "1e-8"], ["2e-8", "5e-8"], ["1e-8", "1e-8"]]),
    ("rank 2 of 6 x 3", rank_deficient(rng, 6, 3, 2)),
]


def pinv_entry(name, cells):
    a = mp_matrix(cells)
    m, n = a.rows, a.cols
    U, S, V = mpmath.svd_r(a)
    s = [S[i] for i in range(min(m, n))]
    cutoff = max(m, n) * EPS * max(s)
    assert all(v > 100 * cutoff or v < cutoff / 100 for v in s), (name, s)
    keep = [i for i in range(len(s)) if s[i] > cutoff]
    p = mpmath.matrix(n, m)
    for k in keep:
        for i in range(n):
            for j in range(m):
                p[i, j] += V[k, i] * U[j, k] / s[k]
    numpy_p = np.linalg.pinv(np_matrix(cells), rcond=max(m, n) * EPS)
    big = max(abs(p[i, j]) for i in range(n) for j in range(m))
    kept = [s[k] for k in keep]
    c = float(max(kept) / min(kept)) if kept else 1.0
    tol = max(1e-13, 64 * c * EPS * max(m, n))
    assert np.allclose(numpy_p, np.array(p.tolist(), dtype=float), rtol=0, atol=float(big) * tol), name
    return dict(name=name, m=m, n=n, cells=cells, pinv=p, rank=len(keep), tol=tol)


# ---- eigenvalues ---------------------------------------------------------------------

symmetric_cases = [
    ("small values", [["2e-10", "1e-10"], ["1e-10", "2e-10"]]),
    ("Hilbert 5", hilbert(5)),
    ("Hilbert 5 scaled by 1e9", hilbert(5, 1e9)),
    ("symmetric near 1e-8", [["3e-8", "1e-8", "0"], ["1e-8", "2e-8", "1e-8"], ["0", "1e-8", "1e-8"]]),
    ("symmetric near 1e300", [["2e300", "1e300"], ["1e300", "2e300"]]),
    ("exchange 3", [["0", "0", "1"], ["0", "1", "0"], ["1", "0", "0"]]),
    ("zero", [["0", "0"], ["0", "0"]]),
]


def symmetric_entry(name, cells):
    a = mp_matrix(cells)
    w = sorted(mpmath.eigsy(a, eigvals_only=True), key=lambda z: z)
    scale = max(abs(x) for x in a) if a.rows else 0
    return dict(name=name, n=a.rows, cells=cells, values=list(w), scale=scale)


general_cases = [
    ("cyclic permutation 3", cyclic(3)),
    ("cyclic permutation 5", cyclic(5)),
    ("cyclic 4 scaled by 1e-9", scaled(cyclic(4), "1e-9")),
    ("rotation", [["0", "-1"], ["1", "0"]]),
    ("random 6", decimals(rng, 6, 6)),
    ("random 5 scaled by 1e9", scaled(decimals(rng, 5, 5), "1e9")),
    ("companion of (z-1)(z-2)(z-3)(z^2+1)",
     [["6", "-12", "12", "-12", "6"]] + [["1" if j == i else "0" for j in range(5)] for i in range(4)]),
]


def general_entry(name, cells):
    a = mp_matrix(cells)
    w = mpmath.eig(a, left=False, right=False)
    w = sorted(w, key=lambda z: (round(float(z.real), 9), float(z.imag)))
    ref_np = sorted(np.linalg.eigvals(np_matrix(cells)), key=lambda z: (round(z.real, 9), z.imag))
    scale = max(abs(x) for x in a)
    assert np.allclose([complex(z) for z in w], ref_np, atol=1e-9 * float(scale)), name
    return dict(name=name, n=a.rows, cells=cells, values=w, scale=scale)


# ---- complete pivoting: singular systems -------------------------------------------------

def singular_systems(count):
    """Random singular n x n systems (rank n - 1), n = 2..14, with decimal
    factors so that they are exactly singular as typed."""
    out = []
    r = np.random.RandomState(91)
    while len(out) < count:
        n = 2 + len(out) % 13
        left = [[round(r.uniform(-9, 9), 2) for _ in range(n - 1)] for _ in range(n)]
        right = [[round(r.uniform(-9, 9), 2) for _ in range(n)] for _ in range(n - 1)]
        prod = product_exact([[Fraction(str(x)) for x in row] for row in left],
                             [[Fraction(str(x)) for x in row] for row in right])
        cells = [[decimal_text(x) for x in row] for row in prod]
        assert det_exact(exact_matrix(cells)) == 0
        out.append(cells)
    return out


# ---- output ----------------------------------------------------------------------------

def cstr(s):
    return '"' + s + '"'


def cells_literal(cells):
    return "{" + ", ".join("{" + ", ".join(cstr(t) for t in row) + "}" for row in cells) + "}"


def refs_literal(rows):
    return "{" + ", ".join("{" + ", ".join(cstr(ref(x)) for x in row) + "}" for row in rows) + "}"


def main():
    square = [square_entry(*c) for c in square_cases]
    ranks = [rank_entry(*c) for c in rank_cases]
    products = [product_entry(*c) for c in product_cases]
    pinvs = [pinv_entry(*c) for c in pinv_cases]
    syms = [symmetric_entry(*c) for c in symmetric_cases]
    gens = [general_entry(*c) for c in general_cases]
    singular = singular_systems(91)

    o = []
    o.append("// Hard inputs for the matrix routines and commands, as the texts typed into\n"
             "// the grid, with references of their exact decimal values. Written by\n"
             "// matrix_hard_inputs.py (fractions, mpmath at 60 digits, checked against\n"
             "// numpy); do not edit.\n"
             "#pragma once\n\n#include <string>\n#include <vector>\n\n"
             "namespace numora::fixtures::hard {\n\n"
             "using Cells = std::vector<std::vector<std::string>>;\n\n")
    o.append("// Determinant and inverse; `inverse` is empty for a singular matrix.\n"
             "struct SquareCase {\n  const char* name;\n  Cells cells;\n  std::string det;\n"
             "  Cells inverse;\n  double det_tol, inverse_tol;  // relative, from the condition\n};\n\n")
    o.append("inline const std::vector<SquareCase>& SquareCases() {\n"
             "  static const std::vector<SquareCase> cases = {\n")
    for e in square:
        inv = refs_literal(e["inv"]) if e["inv"] is not None else "{}"
        o.append(f"      {{{cstr(e['name'])}, {cells_literal(e['cells'])}, {cstr(ref(e['det']))},\n"
                 f"       {inv}, {e['det_tol']!r}, {e['inv_tol']!r}}},\n")
    o.append("  };\n  return cases;\n}\n\n")

    o.append("// Numerical rank as numpy.linalg.matrix_rank finds it (clear cases only).\n"
             "struct RankCase {\n  const char* name;\n  Cells cells;\n  int rank;\n};\n\n"
             "inline const std::vector<RankCase>& RankCases() {\n"
             "  static const std::vector<RankCase> cases = {\n")
    for e in ranks:
        o.append(f"      {{{cstr(e['name'])}, {cells_literal(e['cells'])}, {e['rank']}}},\n")
    o.append("  };\n  return cases;\n}\n\n")

    o.append("// Products a b, exact.\n"
             "struct ProductCase {\n  const char* name;\n  Cells a, b;\n  Cells product;\n};\n\n"
             "inline const std::vector<ProductCase>& ProductCases() {\n"
             "  static const std::vector<ProductCase> cases = {\n")
    for e in products:
        o.append(f"      {{{cstr(e['name'])}, {cells_literal(e['a'])}, {cells_literal(e['b'])},\n"
                 f"       {refs_literal(e['c'])}}},\n")
    o.append("  };\n  return cases;\n}\n\n")

    o.append("// Moore-Penrose inverses with the cut-off max(m, n) eps s1 (numpy's pinv).\n"
             "struct PinvCase {\n  const char* name;\n  Cells cells;\n  Cells pinv;\n  int rank;\n"
             "  double tol;  // relative to the largest element\n};\n\n"
             "inline const std::vector<PinvCase>& PinvCases() {\n"
             "  static const std::vector<PinvCase> cases = {\n")
    for e in pinvs:
        p = e["pinv"]
        rows = [[p[i, j] for j in range(p.cols)] for i in range(p.rows)]
        o.append(f"      {{{cstr(e['name'])}, {cells_literal(e['cells'])},\n"
                 f"       {refs_literal(rows)}, {e['rank']}, {e['tol']!r}}},\n")
    o.append("  };\n  return cases;\n}\n\n")

    o.append("// Eigenvalues of symmetric matrices, ascending.\n"
             "struct SymmetricCase {\n  const char* name;\n  Cells cells;\n  std::vector<std::string> values;\n};\n\n"
             "inline const std::vector<SymmetricCase>& SymmetricCases() {\n"
             "  static const std::vector<SymmetricCase> cases = {\n")
    for e in syms:
        vals = "{" + ", ".join(cstr(ref(x)) for x in e["values"]) + "}"
        o.append(f"      {{{cstr(e['name'])}, {cells_literal(e['cells'])}, {vals}}},\n")
    o.append("  };\n  return cases;\n}\n\n")

    o.append("// Eigenvalues of general matrices, by real part (to 9 decimals), then\n"
             "// imaginary part.\n"
             "struct GeneralCase {\n  const char* name;\n  Cells cells;\n"
             "  std::vector<std::string> re, im;\n};\n\n"
             "inline const std::vector<GeneralCase>& GeneralCases() {\n"
             "  static const std::vector<GeneralCase> cases = {\n")
    for e in gens:
        re = "{" + ", ".join(cstr(ref(z.real)) for z in e["values"]) + "}"
        im = "{" + ", ".join(cstr(ref(z.imag)) for z in e["values"]) + "}"
        o.append(f"      {{{cstr(e['name'])}, {cells_literal(e['cells'])},\n       {re},\n       {im}}},\n")
    o.append("  };\n  return cases;\n}\n\n")

    o.append("// Exactly singular systems (rank n - 1, n = 2..14) from decimal factors.\n"
             "inline const std::vector<Cells>& SingularSystems() {\n"
             "  static const std::vector<Cells> cases = {\n")
    for c in singular:
        o.append(f"      {cells_literal(c)},\n")
    o.append("  };\n  return cases;\n}\n\n")
    o.append("}  // namespace numora::fixtures::hard\n")
    path = sys.argv[1] if len(sys.argv) > 1 else HERE + "matrix_hard_inputs.h"
    with open(path, "w") as f:
        f.write("".join(o))


if __name__ == "__main__":
    main()
