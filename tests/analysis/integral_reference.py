#!/usr/bin/python3
"""Writes integral_reference.h: definite integrals over wide spans and of
integrands with narrow peaks, with their values and the integrals of |f|
from mpmath at 30 digits, for the tests of the function window's integral
page. Run it from this folder with Debian's python3 (python3-mpmath) and
commit the header it writes."""
import mpmath as mp

mp.mp.dps = 30

# (formula as the page reads it, lower, upper, the integrand for mpmath, the
# points where it changes most, for mp.quad to split at).
CASES = [
    ("exp(-x)", "0", "20000", lambda x: mp.exp(-x), [0, 1, 10, 100]),
    ("1/(1+x^2)", "-1e5", "1e5", lambda x: 1 / (1 + x * x), [-100, -10, -1, 0, 1, 10, 100]),
    ("1/(1+x^2)", "1e5", "-1e5", lambda x: 1 / (1 + x * x), [-100, -10, -1, 0, 1, 10, 100]),
    ("exp(-x^2)", "-5e4", "5e4", lambda x: mp.exp(-x * x), [-10, -1, 0, 1, 10]),
    ("x*exp(-x)", "0", "1e5", lambda x: x * mp.exp(-x), [1, 10, 100]),
    ("1/x", "1", "1e6", lambda x: 1 / x, [10, 100, 1000, 10000, 100000]),
    ("cos(x)", "0", "10000", lambda x: mp.cos(x), []),
    ("sqrt(x)", "0", "1", lambda x: mp.sqrt(x), []),
    ("x", "0", "1", lambda x: x, []),
    # Beyond a span of 1000000: the page warns as before, but the value is right.
    ("exp(-x^2)", "-3e6", "3e6", lambda x: mp.exp(-x * x), [-10, -1, 0, 1, 10]),
]


def integral(g, a, b, points):
    lo, hi = min(a, b), max(a, b)
    inner = [p for p in points if lo < p < hi]
    # Oscillating integrands: split at every 10 units.
    if not inner and hi - lo > 100:
        inner = list(mp.arange(lo + 10, hi, 10))
    value = mp.quad(g, [lo] + inner + [hi])
    return value if a <= b else -value


out = ["// Reference values computed with mpmath by integral_reference.py.", "#pragma once", "",
       "namespace integral_reference {", "",
       "// An integrand in x, its lower and upper limits as typed, the integral and",
       "// the integral of |f| (the scale its accuracy is judged at).",
       "struct Integral {", "  const char* formula;", "  const char* lower;", "  const char* upper;",
       "  double value;", "  double magnitude;", "};", "", "inline const Integral kIntegrals[] = {"]
for formula, lower, upper, g, points in CASES:
    a, b = mp.mpf(lower), mp.mpf(upper)
    value = integral(g, a, b, points)
    magnitude = abs(integral(lambda x: abs(g(x)), a, b, points))
    out.append(f'    {{"{formula}", "{lower}", "{upper}", {mp.nstr(value, 17)}, {mp.nstr(magnitude, 17)}}},')
out += ["};", "", "}  // namespace integral_reference", ""]
with open("integral_reference.h", "w") as f:
    f.write("\n".join(out))
