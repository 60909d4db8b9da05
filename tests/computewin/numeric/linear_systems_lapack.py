#!/usr/bin/python3
"""Writes linear_systems_lapack.txt: linear systems with their solutions by
LAPACK through scipy (Debian's python3-scipy): dgesv for the square systems
the elimination solvers take, dgels (QR) for the systems the least-squares
solvers take, a square one among them.

Run from this folder: /usr/bin/python3 linear_systems_lapack.py
"""
import numpy as np
from scipy.linalg import lapack

HEADER = """# Systems and their solutions by LAPACK (dgesv for square, dgels for least squares).
# 'system <name> <rows> <columns>' then the rows of the augmented matrix, then the solution.
"""

hilbert5 = [[1 / (i + j + 1) for j in range(5)] + [1] for i in range(5)]

# name, solver, augmented rows
SYSTEMS = [
    ("general6", "dgesv", [
        [-5.601, -6.052, 9.435, 8.178, -6.615, 4.497, 1.141],
        [-0.627, -7.837, -4.864, 3.657, 3.85, 8.754, 3.785],
        [-7.316, -0.787, -1.329, 6.672, -6.033, -3.744, -1.495],
        [-3.262, -9.408, -8.268, 1.715, -0.218, -7.912, -2.696],
        [-2.525, 9.837, -7.326, -2.945, -1.174, 7.909, 6.066],
        [6.59, 2.759, -8.316, -1.821, 3.749, 4.223, 5.511],
    ]),
    ("dominant9", "dgesv", [
        [4.59, 0.219, -0.453, 0.473, -0.491, 0.496, -0.695, 0.142, 0.139, 4.687],
        [-0.389, 5.353, -0.15, -0.292, -0.824, 0.189, -0.625, -0.379, 0.708, -4.257],
        [0.728, 0.878, 5.283, -0.371, 0.858, -0.143, 0.013, -0.95, -0.088, -2.469],
        [0.527, -0.822, -0.386, 5.588, -0.845, 0.23, 0.184, -0.663, -0.312, -2.503],
        [0.13, -0.152, -0.861, 0.57, 5.179, -0.147, -0.9, -0.946, 0.042, 2.261],
        [0.943, -0.386, -0.711, 0.869, -0.267, 6.575, 0.874, -0.758, -0.323, -2.848],
        [0.606, -0.133, -0.466, 0.41, -0.84, 0.072, 5.464, -0.766, -0.736, 3.1],
        [0.149, -0.143, 0.643, -0.925, 0.735, 0.843, -0.205, 5.147, 0.241, 3.116],
        [-0.976, 0.796, 0.606, 0.824, 0.855, -0.28, 0.802, 0.066, 6.869, -1.405],
    ]),
    ("hilbert5", "dgesv", hilbert5),
    ("quadfit12", "dgels", [
        [1, x, x * x, y] for x, y in zip(np.arange(12) * 0.5, [
            1.487, 1.149, 0.975, 1.099, 1.192, 1.469, 1.814, 2.186, 3.248, 4.097, 4.943, 6.326])
    ]),
    ("square4", "dgels", [
        [-0.433, 0.514, -0.225, -0.103, -2.7],
        [-0.304, -2.162, 2.001, 0.082, -0.478],
        [1.16, -1.917, 1.433, 1.863, 1.963],
        [-0.79, 2.347, 2.232, -1.844, -2.481],
    ]),
    ("line3", "dgels", [[1, 1, 1], [1, 2, 2], [1, 3, 2]]),
]


def entry(v):
    """A matrix entry: 15 digits where they give the number back, else 17."""
    v = float(v)
    short = "%.15g" % v
    return short if float(short) == v else "%.17g" % v


def digits17(v):
    return "%.17g" % float(v)


def solve(solver, a, b):
    if solver == "dgesv":
        _, _, x, info = lapack.dgesv(np.asfortranarray(a), np.asfortranarray(b.reshape(-1, 1)))
        assert info == 0
        return x[:, 0]
    _, x, info = lapack.dgels(np.asfortranarray(a), np.asfortranarray(b.reshape(-1, 1)))[:3]
    assert info == 0
    return x[: a.shape[1], 0]


def main():
    out = [HEADER + "\n"]
    for name, solver, rows in SYSTEMS:
        m = np.array(rows, dtype=float)
        x = solve(solver, m[:, :-1], m[:, -1])
        lines = [f"system {name} {m.shape[0]} {m.shape[1]}"]
        lines += [" ".join(entry(v) for v in row) for row in m]
        lines.append("solution " + " ".join(digits17(v) for v in x))
        out.append("\n".join(lines) + "\n\n")
    with open("linear_systems_lapack.txt", "w") as f:
        f.write("".join(out))


main()
