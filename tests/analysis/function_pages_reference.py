#!/usr/bin/python3
"""Writes function_pages_reference.h: the values of the gamma and beta
functions that the function window's pages show in the tests, computed by
mpmath with 50 digits. The arguments are the ones typed on the pages; each is
exact as a decimal and as a binary number.

Run it from this folder with Debian's python3 (python3-mpmath) and commit the
header it writes."""
import mpmath

mpmath.mp.dps = 50

values = [
    ("kGamma5_5", "The factorial page's 4.5! = Gamma(5.5)", mpmath.gamma(mpmath.mpf("5.5"))),
    ("kGamma1754", "Gamma(1754) = 1753!", mpmath.gamma(1754)),
    ("kGamma1755", "The factorial page's 1754! = Gamma(1755)", mpmath.gamma(1755)),
    ("kBetaHalfHalf", "The beta page's B(0.5, 0.5) = pi", mpmath.beta(mpmath.mpf("0.5"), mpmath.mpf("0.5"))),
    ("kBeta3_2", "The beta page's B(3, 2) = 1/12", mpmath.beta(3, 2)),
]


def long_double(v):
    digits = mpmath.nstr(v, 21, min_fixed=1, max_fixed=0)  # 21 digits: every 80-bit value apart
    mantissa, _, exponent = digits.partition("e")
    exponent = exponent.lstrip("+")
    return mantissa + ("e" + exponent if exponent else "") + "L"


lines = [
    "// The gamma and beta values the function window's pages show in the tests,",
    "// by mpmath (50 digits); written by function_pages_reference.py.",
    "#pragma once",
    "",
    "namespace function_pages_reference {",
    "",
]
for name, what, v in values:
    lines.append(f"// {what}")
    lines.append(f"inline constexpr long double {name} = {long_double(v)};")
lines += ["", "}  // namespace function_pages_reference", ""]
with open("function_pages_reference.h", "w") as f:
    f.write("\n".join(lines))
