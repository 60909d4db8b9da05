#!/usr/bin/python3
"""Writes statistics_reference.h: hard pools for the descriptive statistics
(data near 1e-8, 1e-120 and 1e70, values far from 0 next to their spread,
heavy tails, ties) with the seventeen statistics computed by numpy and scipy
(numpy.median, scipy.stats.skew and kurtosis with bias=False, the sample
variance with ddof=1, the other items from their numpy formulas).

Run it from this folder with Debian's python3 (python3-numpy, python3-scipy)
and commit the header it writes."""
import numpy as np
from scipy import stats

rng = np.random.default_rng(20270118)
out = []


def num(v):
    return repr(float(v))


def case(name, v, tolerance):
    n = v.size
    m = v.mean()
    a = np.abs(v)
    nz = v[v != 0]
    d = v - m
    sd = v.std(ddof=1)
    items = [
        n, v.sum(), m, np.median(v), 0.0,  # the mode is checked apart
        (a * v).sum() / a.sum(), n / (1 / nz).sum(), np.exp(np.log(a).mean()),
        np.abs(d).mean(), np.ptp(v), (a * np.abs(d)).sum() / a.sum(), v.var(ddof=1), sd, stats.sem(v),
        # Skewness and kurtosis do not depend on the scale: scipy takes them of
        # the pool divided by its largest magnitude (its own sums of fourth
        # powers of deviations near 1e-120 would vanish).
        sd / m, stats.skew(v / a.max(), bias=False), stats.kurtosis(v / a.max(), bias=False),
    ]
    assert all(np.isfinite(items)), name
    values, counts = np.unique(v, return_counts=True)
    best = counts.max()
    smallest_mode, largest_mode = values[counts == best][0], values[counts == best][-1]
    out.append(f'    {{"{name}", {{{", ".join(num(x) for x in v)}}},\n'
               f'     {{0, {", ".join(num(x) for x in items)}}},\n'
               f'     {num(largest_mode)}, {num(smallest_mode)}, {tolerance!r}}},')


case("near 1e-8", rng.normal(1e-8, 2e-9, 40), 1e-12)
case("near 1e-120", 1e-120 * rng.normal(5, 1, 60), 1e-12)
case("near 1e70", 1e70 * rng.normal(3, 1, 60), 1e-12)
case("1e6 plus noise", 1e6 + rng.normal(0, 1, 80), 1e-8)  # a 64-bit mean is off by 1e-10
case("heavy tails", rng.standard_cauchy(300), 1e-11)
case("whole numbers with ties", np.round(rng.normal(0, 3, 101)) + 0.5, 1e-12)

with open("statistics_reference.h", "w") as f:
    f.write("// Hard pools and their statistics by numpy and scipy, written by statistics_reference.py.\n")
    f.write("#pragma once\n\n#include <vector>\n\nnamespace statistics_reference {\n\n")
    f.write("// The pool, items 1..17 (item 5, the mode, is 0 here), the mode among\n")
    f.write("// equally frequent values taken largest first and smallest first, and the\n")
    f.write("// relative tolerance of the comparison.\n")
    f.write("struct PoolCase {\n  const char* name;\n  std::vector<double> values;\n  std::vector<double> items;\n"
            "  double mode_descending, mode_ascending;\n  double tolerance;\n};\n\n")
    f.write("inline const std::vector<PoolCase> kPoolCases = {\n" + "\n".join(out) + "\n};\n\n")
    f.write("}  // namespace statistics_reference\n")
