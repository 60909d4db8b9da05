#!/usr/bin/python3
"""Writes matrix_lapack_fixtures.h: determinants, inverses, singular values
and Moore-Penrose inverses of fixed, well-conditioned matrices by LAPACK
through scipy (Debian's python3-scipy): dgetrf/dgetri for the determinant
and the inverse, dgesvd for the singular values and, as V diag(1/s) U^T, for
the Moore-Penrose inverse. The Moore-Penrose inverses agree with those first
committed to 4e-15 relative, the product V diag(1/s) U^T being rounded in
another order there; everything else is reproduced to the last digit.

Run from this folder: /usr/bin/python3 matrix_lapack_fixtures.py
"""
import subprocess

import numpy as np
import scipy.linalg as sl

SQUARE4 = [[-11.19, -2.58, -4.21, -0.18], [2.92, 8.48, -1.33, 3.08], [0.03, -3.32, -8.15, -4.33],
           [0.71, 2.15, -2.65, 9.35]]
SQUARE7 = [[14.61, -3.36, 2.31, 4.72, 0.21, -4.85, 3.81], [0.91, -18.72, -2.88, -0.78, -0.28, -4.41, -4.1],
           [-1.39, -4.96, -15.88, -2.88, 1.84, 1.11, 0.9], [3.53, -4.62, 4.42, 18.98, 0.92, 4.01, -0.27],
           [-1.81, -3.97, -0.38, -3, -17.8, 2.15, -1.54], [3.66, -3.54, 2.02, 2.07, 3.96, 16.51, 0.23],
           [1.13, -2.78, 3.45, 1.25, -1.1, -4.2, 17.43]]
TALL5X3 = [[-7.54, -1.77, -1.17], [-0.4, -7.42, -3.04], [-4.78, -2.4, -10.59], [3.86, -4.3, -4.99],
           [-0.08, -4.88, -4.39]]
WIDE3X5 = [[-14.53, -0.06, -2.18, 1.1, -5], [1.63, -14.19, -1.1, 2.74, 4.62],
           [-1.46, -3.94, 14.06, -0.82, -2.69]]


def entry(v):
    """An input: 15 digits where they give the number back, else 17."""
    v = float(v)
    short = "%.15g" % v
    return short if float(short) == v else "%.17g" % v


def digits17(v):
    return "%.17g" % float(v)


def array(name, values, text):
    return f"constexpr double {name}[] = {{{', '.join(text(v) for v in np.ravel(values))}}};"


def determinant(a):
    lu, piv = sl.lu_factor(a)  # dgetrf
    sign = -1.0 if np.count_nonzero(piv != np.arange(len(piv))) % 2 else 1.0
    return sign * np.prod(np.diag(lu))


def singular_values(a):
    return sl.svd(a, compute_uv=False, lapack_driver="gesvd")


def singular_values_and_pseudo_inverse(a):
    """Both from one decomposition with its singular vectors."""
    u, s, vt = sl.svd(a, full_matrices=False, lapack_driver="gesvd")
    return s, (vt.T / s) @ u.T


def main():
    lines = [
        "// Reference values from LAPACK (dgetrf/dgetri for determinant and inverse,",
        "// dgesvd for singular values and the Moore-Penrose inverse) on fixed,",
        "// well-conditioned matrices, stored row by row; written by",
        "// matrix_lapack_fixtures.py.",
        "#pragma once",
        "",
        "namespace numora::fixtures {",
        "",
    ]
    for name, rows in [("kSquare4", SQUARE4), ("kSquare7", SQUARE7)]:
        a = np.array(rows, dtype=float)
        lines.append(array(name + "A", a, entry))
        lines.append(f"constexpr double {name}Det = {digits17(determinant(a))};")
        lines.append(array(name + "Inverse", sl.inv(a), digits17))
        lines.append(array(name + "Singular", singular_values(a), digits17))
    for name, rows in [("kTall5x3", TALL5X3), ("kWide3x5", WIDE3X5)]:
        a = np.array(rows, dtype=float)
        lines.append(array(name + "A", a, entry))
        s, pinv = singular_values_and_pseudo_inverse(a)
        lines.append(array(name + "Singular", s, digits17))
        lines.append(array(name + "Pinv", pinv, digits17))
    lines += ["", "}  // namespace numora::fixtures", ""]
    with open("matrix_lapack_fixtures.h", "w") as f:
        f.write("\n".join(lines))
    subprocess.run(["clang-format", "-i", "matrix_lapack_fixtures.h"], check=True)  # the house's layout


main()
