#!/usr/bin/python3
"""Writes lp_scaled_reference.h: linear programmes and games at scales from
1e-12 to 1e12, with their optima from scipy.optimize.linprog (method='highs'),
for the tests of the linear-programming commands without LP.dll. Run it from
this folder with Debian's python3 (python3-scipy) and commit the header.

Each programme is solved at unit scale, where the solver needs no scaling of
its own, and the scaled cases take the optimum through the change of units
that made them: rows times r_i leave x alone; the right-hand sides times k
multiply x and the optimum by k; the costs times k multiply the optimum by k;
column j times d_j (costs included) divides x_j by d_j. The optimum of every
case is unique: the script checks it by minimising and maximising each
variable over the optimal face."""
import numpy as np
from scipy.optimize import linprog

out = []


def solve(c, A, b, kinds, maximise):
    """Optimum and x of max/min c.x subject to rows A x (kind) b, x >= 0."""
    sign = -1.0 if maximise else 1.0
    ub, bub, eq, beq = [], [], [], []
    for row, rhs, kind in zip(A, b, kinds):
        if kind == "<=":
            ub.append(row); bub.append(rhs)
        elif kind == ">=":
            ub.append([-v for v in row]); bub.append(-rhs)
        else:
            eq.append(row); beq.append(rhs)
    kw = dict(A_ub=ub or None, b_ub=bub or None, A_eq=eq or None, b_eq=beq or None,
              bounds=[(0, None)] * len(c), method="highs")
    res = linprog([sign * v for v in c], **kw)
    assert res.status == 0, res.message
    opt = sign * res.fun
    # The optimum is unique: every variable has one value on the optimal face.
    face_ub = (ub or []) + [[sign * v for v in c]]
    face_b = (bub or []) + [sign * opt + 1e-9 * max(1.0, abs(opt))]
    for j in range(len(c)):
        e = [0.0] * len(c)
        for s in (1.0, -1.0):
            e[j] = s
            r = linprog(e, A_ub=face_ub, b_ub=face_b, A_eq=kw["A_eq"], b_eq=kw["b_eq"],
                        bounds=kw["bounds"], method="highs")
            assert r.status == 0 and abs(r.x[j] - res.x[j]) < 1e-6, (c, A, j)
    return opt, list(res.x)


def text(v):
    return "%.15g" % v


# Programmes: (name, maximise, costs, rows, right-hand sides, kinds).
PROGRAMMES = [
    ("max 3x1 + 5x2, two rows", True, [3, 5], [[1, 0], [3, 2]], [4, 18], ["<=", "<="]),
    ("max 3x1 + 5x2, three rows", True, [3, 5], [[1, 0], [0, 2], [3, 2]], [4, 12, 18], ["<=", "<=", "<="]),
    ("min over greater-or-equal rows", False, [2, 3], [[1, 1], [1, 3]], [4, 6], [">=", ">="]),
    ("equality row", True, [1, 1], [[1, 2], [1, 0]], [4, 2], ["=", "<="]),
    ("all three kinds", False, [2, 1, 3], [[1, 1, 0], [0, 1, 1], [1, 0, 1]], [2, 3, 2.5], [">=", "=", "<="]),
    ("three variables, four rows", True, [4, 3, 5], [[2, 1, 3], [1, 2, 1], [3, 1, 1], [0, 1, 2]],
     [10, 8, 12, 6], ["<=", "<=", "<=", "<="]),
]
SCALES = [1e-12, 1e-10, 1e-6, 1e6, 1e12]

lp_cases = []
for name, maximise, c, A, b, kinds in PROGRAMMES:
    opt, x = solve(c, A, b, kinds, maximise)
    m, n = len(A), len(c)
    unit = max(abs(v) for v in x)  # the scale X is compared at
    lp_cases.append((name, maximise, c, A, b, kinds, opt, x, [unit] * n))
    for k in SCALES:
        # Coefficients and right-hand sides of every row times k.
        lp_cases.append((f"{name}, rows x {k:g}", maximise, c, [[v * k for v in row] for row in A],
                         [v * k for v in b], kinds, opt, x, [unit] * n))
        # Right-hand sides times k.
        lp_cases.append((f"{name}, right-hand sides x {k:g}", maximise, c, A, [v * k for v in b], kinds,
                         opt * k, [v * k for v in x], [unit * k] * n))
        # Costs times k.
        lp_cases.append((f"{name}, costs x {k:g}", maximise, [v * k for v in c], A, b, kinds, opt * k, x,
                         [unit] * n))
        # Rows and columns at scales k and 1/k in turn.
        r = [k if i % 2 == 0 else 1 / k for i in range(m)]
        d = [1 / k if j % 2 == 0 else k for j in range(n)]
        lp_cases.append((f"{name}, rows and columns at {k:g} and {1 / k:g}", maximise,
                         [c[j] * d[j] for j in range(n)],
                         [[A[i][j] * r[i] * d[j] for j in range(n)] for i in range(m)],
                         [b[i] * r[i] for i in range(m)], kinds, opt, [x[j] / d[j] for j in range(n)],
                         [unit / d[j] for j in range(n)]))

GAMES = [
    ("[[3, -1], [-2, 4]]", [[3, -1], [-2, 4]]),
    ("[[2, 0], [0, 1]]", [[2, 0], [0, 1]]),
    ("three strategies each", [[4, 1, 2], [1, 3, 0], [2, 0, 5]]),
    ("two against three", [[5, -2, 1], [-1, 4, 2]]),
]


def game(P):
    """Value and the two players' optimal strategies, each checked unique."""
    P = np.array(P, dtype=float)
    R, C = P.shape
    # First player: max v, P^T y - v >= 0, sum y = 1.
    A = [list(P[:, j]) + [-1.0] for j in range(C)] + [[1.0] * R + [0.0]]
    v, y = solve([0.0] * R + [1.0], A, [0.0] * C + [1.0], [">="] * C + ["="], True)
    A = [list(P[i, :]) + [-1.0] for i in range(R)] + [[1.0] * C + [0.0]]
    w, z = solve([0.0] * C + [1.0], A, [0.0] * R + [1.0], ["<="] * R + ["="], False)
    assert abs(v - w) < 1e-9
    return v, y[:R], z[:C]


game_cases = []
for name, P in GAMES:
    v, y, z = game(P)
    for k in [1.0, 1e-12, 1e-6, 1e6, 1e9, 1e12]:
        game_cases.append((f"{name} x {k:g}", [[p * k for p in row] for row in P], v * k, y, z))


def cells(values):
    return "{" + ", ".join(f'"{text(v)}"' for v in values) + "}"


def numbers(values):
    return "{" + ", ".join(repr(float(v)) for v in values) + "}"


out.append("// Reference values computed with scipy by lp_scaled_reference.py.")
out.append("#pragma once")
out.append("")
out.append("#include <string>")
out.append("#include <vector>")
out.append("")
out.append("namespace lp_scaled_reference {")
out.append("")
out.append("// A programme as 线性规划 reads it: row 1 the costs, then one row per")
out.append("// constraint (coefficients, kind, right-hand side); its optimum and X,")
out.append("// and the scale of each variable, which X is compared at.")
out.append("struct Programme {")
out.append("  const char* name;")
out.append("  bool maximise;")
out.append("  std::vector<std::vector<std::string>> grid;")
out.append("  double optimum;")
out.append("  std::vector<double> x, units;")
out.append("};")
out.append("")
out.append("inline const Programme kProgrammes[] = {")
for name, maximise, c, A, b, kinds, opt, x, units in lp_cases:
    rows = [cells(c)[:-1] + ', "", "0"}']
    for row, rhs, kind in zip(A, b, kinds):
        rows.append(cells(row)[:-1] + f', "{kind}", "{text(rhs)}"' + "}")
    out.append(f'    {{"{name}", {"true" if maximise else "false"},')
    out.append("     {" + ", ".join(rows) + "},")
    out.append(f"     {repr(float(opt))}, {numbers(x)}, {numbers(units)}}},")
out.append("};")
out.append("")
out.append("// A game as 竞争策略 reads it (payoff P(i, j) in row i, column j), its value")
out.append("// and the unique optimal strategies of the two players.")
out.append("struct Game {")
out.append("  const char* name;")
out.append("  std::vector<std::vector<std::string>> payoff;")
out.append("  double value;")
out.append("  std::vector<double> first, second;")
out.append("};")
out.append("")
out.append("inline const Game kGames[] = {")
for name, P, v, y, z in game_cases:
    out.append(f'    {{"{name}", {{' + ", ".join(cells(row) for row in P) + "},")
    out.append(f"     {repr(float(v))}, {numbers(y)}, {numbers(z)}}},")
out.append("};")
out.append("")
out.append("}  // namespace lp_scaled_reference")

with open("lp_scaled_reference.h", "w") as f:
    f.write("\n".join(out) + "\n")
