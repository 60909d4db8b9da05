#!/usr/bin/python3
"""Writes special_functions_reference.h: the gamma function, the digamma
function and the standard normal distribution function over their whole
ranges (tiny and huge arguments, negative ones between the poles, the deep
lower tail of the normal law down to 1e-2174), computed by mpmath with 50
digits. Where the value is a normal 64-bit number, scipy.special (gamma,
psi, ndtr) is checked to agree within 1e-13 as well (ndtr within what the
rounding of x / sqrt(2) to 64 bits allows it in the deep tail).

Run it from this folder with Debian's python3 (python3-mpmath, python3-scipy)
and commit the header it writes."""
import random

import mpmath
import numpy as np
from scipy import special

mpmath.mp.dps = 50
rng = random.Random(20261217)


def log_uniform(lo, hi):
    return float(mpmath.power(10, rng.uniform(lo, hi)))


def points(fixed, draws):
    xs = [float(x) for x in fixed] + [float(x) for x in draws]
    return sorted(set(xs))


gamma_x = points(
    [1e-300, 1e-20, 1e-5, 0.1, 0.5, 1.5, 2.5, 3.7, 10.5, 20.3, 50.5, 100.25, 170.6, 171.7, 500.5, 1000.3,
     1753.9, 1754.5, 1754.9, -1e-300, -1e-8, -0.5, -1.5, -2.5, -10.3, -100.7, -170.2, -171.5, -500.5, -1753.5],
    [log_uniform(-300, 3.24) for _ in range(40)] + [-log_uniform(-10, 3.24) for _ in range(30)])
gamma_x = [x for x in gamma_x if x != int(x) and -1754 <= x <= 1755]

psi_root = 1.4616321449683622  # the nearest double to the zero of the digamma function
digamma_x = points(
    [1e-300, 1e-10, 0.25, 0.5, 1.5, 2.5, 1.445, 1.46, 1.4616321449, 1.47, 1.478, psi_root, 10, 15.9, 16, 16.1, 1000, 1e6, 1e15, 1e300,
     -1e-300, -0.5, -1.5, -2.3, -10.7, -99999.5],
    [log_uniform(-300, 300) for _ in range(40)] + [-log_uniform(-5, 6) for _ in range(30)])
beside_zeros = set()  # scipy's psi cancels there: mpmath alone is the reference
# Beside the zeros below 0, where the reflection formula cancels: the nearest
# doubles and points a little further off, out to beyond where the program
# changes its method.
for k in [0, 1, 2, 3, 7, 19, 50, 99, 100, 150, 500, 999]:
    a, b = mpmath.mpf(-k - 1) + mpmath.mpf("1e-40"), mpmath.mpf(-k) - mpmath.mpf("1e-40")
    for _ in range(80):  # psi rises from -inf to +inf between two poles
        a, b = (a, (a + b) / 2) if mpmath.digamma((a + b) / 2) > 0 else ((a + b) / 2, b)
    zero = mpmath.findroot(mpmath.digamma, (a + b) / 2)
    assert -k - 1 < zero < -k
    nearest = float(zero)
    digamma_x += [nearest, float(np.nextafter(nearest, 0)), float(np.nextafter(nearest, -np.inf))]
    digamma_x += [nearest + s * h for s in (1, -1) for h in (1e-12, 1e-6, 1e-3, 0.015, 0.02)]
    beside_zeros.update(digamma_x[-13:])
digamma_x.append(-0.504083008264455)  # the first zero as typed with 15 digits
digamma_x = sorted(set(x for x in digamma_x if x != int(x) or x > 0))

normal_x = points(
    [-100, -99.5, -60, -38.5, -38, -37.5, -20, -10, -8, -5, -1.96, -1, -1e-10, -1e-300, 0, 1e-300, 0.5, 1,
     3, 8, 10, 38, 100],
    [rng.uniform(-100, 100) for _ in range(30)] + [rng.uniform(-10, 10) for _ in range(20)])


def ld(v):
    """A long double literal with 21 significant digits."""
    return mpmath.nstr(v, 21, min_fixed=1, max_fixed=0, strip_zeros=False).replace("e+", "e") + "L"


def check_scipy(name, fn, x, v):
    v = float(v) if abs(v) < 1e308 else float("inf")
    if v == 0 or not np.isfinite(v) or abs(v) < 2.2250738585072014e-308 or x in beside_zeros:
        return
    s = fn(x)
    # scipy's ndtr takes erfc at x / sqrt(2) rounded to 64 bits: in the deep
    # tail that rounding alone costs it about x^2 * 1.1e-16 of relative error.
    slack = x * x * 2.3e-16 if name == "NormalIntegral" else 0
    assert abs(s - v) <= (1e-13 + slack) * abs(v), (name, x, s, v)


def table(name, fn, scipy_fn, xs):
    rows = []
    for x in xs:
        v = fn(mpmath.mpf(x))
        check_scipy(name, scipy_fn, x, v)
        rows.append(f"    {{{x!r}, {ld(v)}}},")
    return f"inline constexpr ReferenceValue k{name}[] = {{\n" + "\n".join(rows) + "\n};\n\n"


body = (table("Gamma", mpmath.gamma, special.gamma, gamma_x) +
        table("Digamma", mpmath.digamma, special.psi, digamma_x) +
        table("NormalIntegral", mpmath.ncdf, special.ndtr, normal_x))

with open("special_functions_reference.h", "w") as f:
    f.write("// Gamma, digamma and normal distribution values by mpmath (50 digits), checked\n"
            "// against scipy.special where they are 64-bit numbers; written by\n"
            "// special_functions_reference.py.\n")
    f.write("#pragma once\n\nnamespace special_functions_reference {\n\n")
    f.write("struct ReferenceValue {\n  double x;  // a 64-bit argument, as mpmath took it\n"
            "  long double value;\n};\n\n")
    f.write(body)
    f.write("}  // namespace special_functions_reference\n")
