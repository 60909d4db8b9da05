#!/usr/bin/python3
"""Writes scaled_matrix_inputs.h: matrices and systems of linear equations
whose rows or columns differ in scale (column-scaled, graded, a well
conditioned matrix times diag(1, 1e-5, ..., 1e-20)), Hilbert systems of
order 8 to 12, and small systems scaled from 1e-13 to 1e13, with their
references.

Every matrix is given as the texts typed into the grid. The references of
the square matrices (determinants and inverses) are of the exact decimal
values of those texts; those of the systems (solutions) are of the doubles
the grid reads from them, since a Hilbert system of order 12 turns the
difference into a visible one. They are computed in exact rational
arithmetic and written through mpmath at 50 digits (the solutions checked
against mpmath's own residual). Each square case carries the
equilibrated condition number (numpy on the doubles), from which the tests
take their tolerances. Run from the repository root with /usr/bin/python3;
the output is committed."""
from fractions import Fraction

import mpmath
import numpy as np

mpmath.mp.dps = 50
OUT = "tests/analysis/numeric/scaled_matrix_inputs.h"


def text(x):
    """The shortest text of a double that reads back to it."""
    return repr(float(x))


def mp_matrix(cells):
    return mpmath.matrix([[mpmath.mpf(t) for t in row] for row in cells])


def exact_det(cells):
    a = [[Fraction(t) for t in row] for row in cells]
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


def solve_exact(a, rhs):
    """Gauss-Jordan in exact rationals: a^-1 rhs (rhs a list of columns)."""
    n = len(a)
    w = [list(a[i]) + [col[i] for col in rhs] for i in range(n)]
    for k in range(n):
        p = next(i for i in range(k, n) if w[i][k] != 0)
        w[k], w[p] = w[p], w[k]
        piv = w[k][k]
        w[k] = [v / piv for v in w[k]]
        for i in range(n):
            if i != k and w[i][k] != 0:
                f = w[i][k]
                w[i] = [v - f * u for v, u in zip(w[i], w[k])]
    return [[w[i][n + c] for i in range(n)] for c in range(len(rhs))]


def mp(q):
    return mpmath.mpf(q.numerator) / q.denominator


def mp_text(x):
    return mpmath.nstr(x, 25, min_fixed=1, max_fixed=0) if x != 0 else "0"


def equilibrated_condition(cells):
    a = np.array([[float(t) for t in row] for row in cells])
    r = np.abs(a).max(axis=1)
    b = a / r[:, None]
    c = np.abs(b).max(axis=0)
    b = b / c[None, :]
    return float(np.linalg.cond(b, np.inf))


def cpp_cells(cells):
    return "{" + ", ".join("{" + ", ".join('"%s"' % t for t in row) + "}" for row in cells) + "}"


# ---- square matrices: determinant and inverse --------------------------------------

WELL5 = [[4, 1, 0, 1, 2], [1, 5, 1, 0, 1], [2, 1, 6, 1, 0], [0, 2, 1, 7, 1], [1, 0, 2, 1, 8]]
WELL4 = [[5, 2, 1, 1], [1, 6, 2, 1], [2, 1, 7, 3], [1, 3, 1, 8]]


def scaled(base, rows, cols):
    """base[i][j] * 10^(rows[i] + cols[j]) as exact decimal texts."""
    return [["%de%d" % (v, rows[i] + cols[j]) if v else "0" for j, v in enumerate(row)]
            for i, row in enumerate(base)]


SQUARE = [
    ("columns 1e10 and 1e-10", [["1e10", "1e-10"], ["1e10", "-1e-10"]]),
    ("columns 1e8 and 1e-8", [["1e8", "1e-8"], ["1e8", "-1e-8"]]),
    ("columns 1e150 and 1e-150", [["1e150", "1e-150"], ["1e150", "-1e-150"]]),
    ("well conditioned 5 x 5 times diag(1, 1e-5, ..., 1e-20)", scaled(WELL5, [0] * 5, [0, -5, -10, -15, -20])),
    ("columns spanning 1e16", scaled(WELL4, [0] * 4, [8, 3, -3, -8])),
    ("graded rows and columns", scaled(WELL4, [0, -4, -8, -12], [0, -4, -8, -12])),
    ("rows 1e12 apart, columns 1e-12 apart", scaled(WELL4, [12, 4, -4, -12], [-6, 0, 6, 12])),
    ("columns scaled at 1e-13", scaled(WELL4, [0] * 4, [-13, -14, -15, -16])),
    # Singular as typed, whatever the scales.
    ("singular, columns 1e10 and 1e-10", [["1e10", "1e-10"], ["2e10", "2e-10"]]),
    ("singular 3 x 3, columns 1, 1e-10, 1e10",
     [["1", "2e-10", "3e10"], ["4", "5e-10", "6e10"], ["7", "8e-10", "9e10"]]),
    ("singular decimals, columns 1e-8 and 1e8",
     [["1e-9", "0.7", "3e7"], ["3e-9", "2.1", "9e7"], ["2e-9", "0.5", "4e7"]]),
]


def square_case(name, cells):
    det = exact_det(cells)
    a = mp_matrix(cells)
    n = len(cells)
    if det == 0:
        return '      {"%s", %s, "0", {}, 0.0},' % (name, cpp_cells(cells))
    exact = [[Fraction(t) for t in row] for row in cells]
    columns = solve_exact(exact, [[Fraction(int(i == c)) for i in range(n)] for c in range(n)])
    det_mp = mp(det)
    inv_cells = [[mp_text(mp(columns[j][i])) for j in range(n)] for i in range(n)]
    return '      {"%s", %s, "%s",\n       %s, %r},' % (name, cpp_cells(cells), mp_text(det_mp), cpp_cells(inv_cells),
                                                     equilibrated_condition(cells))


# ---- systems of linear equations ---------------------------------------------------

def hilbert_system(n):
    """Hilbert matrix as typed (the doubles' shortest texts) and constants its
    row sums (typed to 17 digits)."""
    rows = []
    for i in range(n):
        row = [text(1.0 / (i + j + 1)) for j in range(n)]
        total = sum(Fraction(t) for t in row)
        row.append(text(float(total)))
        rows.append(row)
    return rows


def times(cells, k):
    return [["%se%d" % (t, k) for t in row] for row in cells]


SYSTEMS = [("Hilbert %d" % n, hilbert_system(n)) for n in range(8, 13)]
SMALL2 = [["1", "2", "3"], ["3", "4", "7"]]
for k in (-13, -8, -3, 3, 8, 13):
    SYSTEMS.append(("2 x 2 at 1e%d" % k, times(SMALL2, k)))
SMALL3 = [["2", "1", "-1", "8"], ["-3", "-1", "2", "-11"], ["-2", "1", "2", "-3"]]
for k in (-13, 13):
    SYSTEMS.append(("3 x 3 at 1e%d" % k, times(SMALL3, k)))
SYSTEMS.append(("columns spanning 1e16",
                [row + [t] for row, t in zip(scaled(WELL4, [0] * 4, [8, 3, -3, -8]), ["9", "10", "13", "13"])]))


def system_case(name, cells):
    n = len(cells)
    exact = [[Fraction(float(t)) for t in row[:n]] for row in cells]
    x = [mp(v) for v in solve_exact(exact, [[Fraction(float(row[n])) for row in cells]])[0]]
    a = mpmath.matrix([[mpmath.mpf(float(t)) for t in row[:n]] for row in cells])
    b = mpmath.matrix([mpmath.mpf(float(row[n])) for row in cells])
    assert mpmath.norm(a * mpmath.matrix(x) - b) <= mpmath.mpf(10) ** -40 * mpmath.norm(b)
    return '      {"%s", %s,\n       {%s}, %r},' % (name, cpp_cells(cells), ", ".join('"%s"' % mp_text(v) for v in x),
                                                equilibrated_condition([row[:n] for row in cells]))


# Wider systems at small scale: two equations in three unknowns.
WIDE = [("2 x 3 at 1e-13", times([["1", "2", "1", "4"], ["3", "4", "-1", "6"]], -13)),
        ("2 x 3 at 1e13", times([["1", "2", "1", "4"], ["3", "4", "-1", "6"]], 13))]


def main():
    out = ["// Matrices and systems whose rows or columns differ in scale, Hilbert",
           "// systems and systems scaled from 1e-13 to 1e13, as the texts typed into the",
           "// grid, with references of their exact values (see the generator). Written by",
           "// scaled_matrix_inputs.py (mpmath at 50 digits); do not edit.",
           "#pragma once", "", "#include <string>", "#include <vector>", "",
           "namespace numora::fixtures::scaled {", "",
           "using Cells = std::vector<std::vector<std::string>>;", "",
           "// Determinant and inverse; `inverse` is empty for a singular matrix.",
           "struct SquareCase {", "  const char* name;", "  Cells cells;", "  std::string det;", "  Cells inverse;",
           "  double condition;  // equilibrated, infinity norm", "};", "",
           "inline const std::vector<SquareCase>& SquareCases() {",
           "  static const std::vector<SquareCase> cases = {"]
    out += [square_case(n, c) for n, c in SQUARE]
    out += ["  };", "  return cases;", "}", "",
            "// A square system: n rows of n coefficients and the constant; the solution",
            "// of the doubles the grid reads from the texts.",
            "struct SystemCase {", "  const char* name;", "  Cells cells;", "  std::vector<std::string> solution;",
            "  double condition;  // equilibrated, infinity norm", "};", "",
            "inline const std::vector<SystemCase>& SystemCases() {",
            "  static const std::vector<SystemCase> cases = {"]
    out += [system_case(n, c) for n, c in SYSTEMS]
    out += ["  };", "  return cases;", "}", "",
            "// Two equations in three unknowns (consistent): the rows as typed.",
            "inline const std::vector<std::pair<const char*, Cells>>& WideSystems() {",
            "  static const std::vector<std::pair<const char*, Cells>> cases = {"]
    out += ['      {"%s", %s},' % (n, cpp_cells(c)) for n, c in WIDE]
    out += ["  };", "  return cases;", "}", "", "}  // namespace numora::fixtures::scaled", ""]
    with open(OUT, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
