#!/usr/bin/python3
"""Writes assignments_scipy.txt: assignment problems with their optima by
scipy.optimize.linear_sum_assignment (Debian's python3-scipy).

Run from this folder: /usr/bin/python3 make_assignment_fixtures.py
"""
import itertools

import numpy as np
from scipy.optimize import linear_sum_assignment


def optima_count(m, maximize):
    """How many permutations reach the optimum (square matrices up to 8)."""
    n = m.shape[0]
    totals = [sum(m[i, p[i]] for i in range(n)) for p in itertools.permutations(range(n))]
    best = max(totals) if maximize else min(totals)
    return sum(1 for t in totals if abs(t - best) <= 1e-9 * max(1.0, abs(best)))


def case(name, rows, maximize=False):
    m = np.array(rows, dtype=float)
    r, c = linear_sum_assignment(m, maximize=maximize)
    total = m[r, c].sum()
    square = m.shape[0] == m.shape[1]
    if square and m.shape[0] <= 8:
        check = "unique" if optima_count(m, maximize) == 1 else "total"
    elif square:
        check = "unique" if name.startswith("random real") else "total"
    else:
        check = "total"
    lines = [f"case {name.replace(' ', '_')} {'max' if maximize else 'min'} {m.shape[0]} {m.shape[1]} {check}"]
    lines += [" ".join(repr(float(v)) for v in row) for row in m]
    lines.append(f"total {float(total)!r}")
    if square:
        lines.append("assignment " + " ".join(str(int(j) + 1) for j in c))
    return "\n".join(lines) + "\n"


def main():
    rng = np.random.default_rng(20261217)
    header = (
        "# Assignment problems and their optima by scipy.optimize.linear_sum_assignment.\n"
        "# 'case <name> <min|max> <rows> <cols> <unique|total>', the rows, 'total <value>' and, for a\n"
        "# square matrix, 'assignment <task of person 1> ...' (1-based). 'unique': the optimal pairing is\n"
        "# the only one, so it must match (the random real matrices above order 8 are taken to have no\n"
        "# ties); 'total': ties or a rectangular matrix, only the total must.\n"
        "# Written by make_assignment_fixtures.py.\n"
    )
    out = []
    small = [[4, 1, 3], [2, 0, 5], [3, 2, 2]]
    out.append(case("three by three", small))
    out.append(case("three by three", small, maximize=True))
    out.append(case("four workers",
                    [[9, 2, 7, 8], [6, 4, 3, 7], [5, 8, 1, 8], [7, 6, 9, 4]]))
    out.append(case("five jobs",
                    [[7, 53, 183, 439, 863], [497, 383, 563, 79, 973], [287, 63, 343, 169, 583],
                     [627, 343, 773, 959, 943], [767, 473, 103, 699, 303]]))
    out.append(case("five jobs", [[7, 53, 183, 439, 863], [497, 383, 563, 79, 973],
                                  [287, 63, 343, 169, 583], [627, 343, 773, 959, 943],
                                  [767, 473, 103, 699, 303]], maximize=True))
    out.append(case("negative and fractional",
                    [[-1.5, 2.25, 0.5], [3.75, -2.0, 1.0], [0.125, 0.5, -0.75]]))
    out.append(case("single person", [[42]]))
    # Ties and degenerate matrices.
    out.append(case("all equal", [[5, 5], [5, 5]]))
    out.append(case("all zero", [[0] * 3 for _ in range(3)]))
    out.append(case("identical rows", [[3, 1, 4, 1]] * 4))
    out.append(case("identical columns", [[v] * 4 for v in (2, 7, 1, 8)]))
    out.append(case("outer product", [[1, 2, 3], [2, 4, 6], [3, 6, 9]]))
    out.append(case("zeros on a permutation", [[5, 0, 5, 5], [5, 5, 5, 0], [0, 5, 5, 5], [5, 5, 0, 5]]))
    out.append(case("reduction leaves few zeros",
                    [[10, 10, 8, 10], [9, 8, 1, 8], [9, 7, 4, 10], [7, 5, 2, 9]]))
    out.append(case("large values", [[1e12, 2e12, 3e12], [3e12, 1e12, 2e12], [2e12, 3e12, 1e12 + 1]]))
    out.append(case("tenths", [[0.1, 0.2, 0.3], [0.3, 0.1, 0.2], [0.2, 0.3, 0.1]], maximize=True))
    # Rectangular problems (the routine sees them padded with zeros).
    out.append(case("wide", [[4, 1, 3, 2, 7], [2, 0, 5, 3, 1], [3, 2, 2, 6, 4]]))
    out.append(case("tall", [[4, 1, 3], [2, 0, 5], [3, 2, 2], [1, 6, 6], [5, 5, 0]]))
    out.append(case("wide", [[4, 1, 3, 2, 7], [2, 0, 5, 3, 1], [3, 2, 2, 6, 4]], maximize=True))
    # Random matrices: integers with many ties, and reals.
    for n in (6, 12, 30):
        out.append(case(f"random integers {n}", rng.integers(0, 10, size=(n, n)).tolist()))
    for n, maximize in ((8, False), (25, True), (60, False)):
        out.append(case(f"random real {n}", np.round(rng.uniform(-50, 100, size=(n, n)), 3).tolist(),
                        maximize=maximize))
    # The same kind of matrices at the scales users meet: every cost below
    # 1e-6 (where an absolute zero test pairs wrongly), and far above 1.
    for scale in (1e-9, 3e-7, 1e90):
        out.append(case(f"random real 30 times {scale:g}",
                        (np.round(rng.uniform(-50, 100, size=(30, 30)), 3) * scale).tolist()))
    out.append(case("random real 12 times 1e-12 maximised",
                    (np.round(rng.uniform(0, 100, size=(12, 12)), 3) * 1e-12).tolist(), maximize=True))
    out.append(case("random integers 12 times 1e-8",
                    (rng.integers(0, 10, size=(12, 12)) * 1e-8).tolist()))
    with open("assignments_scipy.txt", "w") as f:
        f.write(header + "\n" + "\n".join(out))


main()
