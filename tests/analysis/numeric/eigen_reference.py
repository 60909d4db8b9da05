#!/usr/bin/python3
"""Writes eigen_lapack_fixtures.h: random matrices (two decimals, fixed seed)
with their eigenvalues and norms from LAPACK through numpy. Run once from the
repository root; the output is committed."""
import numpy as np

rng = np.random.RandomState(20261217)


def general(n):
    return np.round(rng.uniform(-9, 9, (n, n)), 2)


def symmetric(n):
    a = np.round(rng.uniform(-9, 9, (n, n)), 2)
    return np.tril(a) + np.tril(a, -1).T


def flat(name, values):
    body = ", ".join(repr(float(v)) for v in np.ravel(values))
    return f"constexpr double {name}[] = {{{body}}};\n"


out = ["// Reference values from LAPACK (dsyevd for symmetric eigenvalues, dgeev\n",
       "// for general ones, dgesvd for the 2-norm) on fixed random matrices,\n",
       "// stored row by row. Written by eigen_reference.py.\n",
       "#pragma once\n\nnamespace numora::fixtures {\n\n"]
for n in (4, 7):
    a = symmetric(n)
    out.append(flat(f"kSym{n}A", a))
    out.append(flat(f"kSym{n}Eigen", np.linalg.eigvalsh(a)))  # ascending
for n in (5, 8):
    a = general(n)
    w = np.linalg.eigvals(a)
    w = sorted(w, key=lambda z: (round(z.real, 9), z.imag))
    out.append(flat(f"kGen{n}A", a))
    out.append(flat(f"kGen{n}Re", [z.real for z in w]))
    out.append(flat(f"kGen{n}Im", [z.imag for z in w]))
for m, n in ((5, 3), (3, 4)):
    a = np.round(rng.uniform(-9, 9, (m, n)), 2)
    out.append(flat(f"kRect{m}x{n}A", a))
    out.append(f"constexpr double kRect{m}x{n}Norm2 = {float(np.linalg.norm(a, 2))!r};\n")
    out.append(f"constexpr double kRect{m}x{n}NormF = {float(np.linalg.norm(a, 'fro'))!r};\n")
out.append("\n}  // namespace numora::fixtures\n")
with open("tests/analysis/numeric/eigen_lapack_fixtures.h", "w") as f:
    f.write("".join(out))
