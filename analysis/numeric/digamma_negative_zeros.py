#!/usr/bin/python3
"""Writes digamma_negative_zeros.h: the zeros of the digamma function between
its first thousand poles, each split into two 80-bit parts (the nearest 80-bit
number and what is left), by mpmath with 60 digits.

Run it from this folder with Debian's python3 (python3-mpmath) and commit the
header it writes."""
import mpmath

mpmath.mp.dps = 60
COUNT = 1000


def ld_round(v):
    """The 80-bit number (64-bit mantissa) nearest to v."""
    m, e = mpmath.frexp(v)
    scaled = mpmath.nint(mpmath.ldexp(m, 64))
    return mpmath.ldexp(scaled, e - 64)


def ld(v):
    return mpmath.nstr(v, 24, min_fixed=1, max_fixed=0, strip_zeros=False).replace("e+", "e") + "L"


rows = []
for k in range(COUNT):
    lo_pole, hi_pole = -k - 1, -k
    # psi rises from -inf to +inf between two poles: bisect, then polish.
    a, b = mpmath.mpf(lo_pole) + mpmath.mpf("1e-40"), mpmath.mpf(hi_pole) - mpmath.mpf("1e-40")
    for _ in range(120):
        m = (a + b) / 2
        if mpmath.digamma(m) < 0:
            a = m
        else:
            b = m
    zero = mpmath.findroot(mpmath.digamma, (a + b) / 2)
    assert lo_pole < zero < hi_pole
    high = ld_round(zero)
    low = zero - high
    rows.append(f"    {{{ld(high)}, {mpmath.nstr(low, 21, min_fixed=1, max_fixed=0).replace('e+', 'e')}L}},  // between {lo_pole} and {hi_pole}")

with open("digamma_negative_zeros.h", "w") as f:
    f.write("// The zeros of the digamma function between its first thousand poles, as\n"
            "// high and low 80-bit parts; written by digamma_negative_zeros.py.\n")
    f.write("#pragma once\n\nnamespace numora::digamma_zeros {\n\n")
    f.write("struct Zero {\n  long double high;\n  long double low;\n};\n\n")
    f.write(f"// kNegative[k] lies between -k - 1 and -k.\ninline constexpr Zero kNegative[{COUNT}] = {{\n")
    f.write("\n".join(rows) + "\n};\n\n}  // namespace numora::digamma_zeros\n")
