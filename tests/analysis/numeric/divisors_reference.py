#!/usr/bin/python3
"""Writes divisors_reference.h: greatest common divisors and least common
multiples of integer lists for the divisor tests. The divisor is Python's
math.gcd; the multiple is the product of the exact multiple's prime factors
in ascending order, each as often as it divides the multiple, rounded after
every multiplication in numpy's 80-bit longdouble (what the program computes).
Run it from this folder with Debian's python3 (python3-numpy) and commit the
header it writes."""
import math
import random

import numpy as np

assert np.finfo(np.longdouble).nmant == 63, "needs the x87 80-bit longdouble"

rng = random.Random(20261217)
INT32_MAX = 2**31 - 1


def factorise(n):
    factors = []
    p = 2
    while p * p <= n:
        e = 0
        while n % p == 0:
            n //= p
            e += 1
        if e:
            factors.append((p, e))
        p += 1 if p == 2 else 2
    if n > 1:
        factors.append((n, 1))
    return factors


def stepwise_multiple(values):
    exponents = {}
    for v in values:
        if v > 0:
            for p, e in factorise(v):
                exponents[p] = max(exponents.get(p, 0), e)
    product = np.longdouble(1)
    with np.errstate(over="ignore"):
        for p in sorted(exponents):
            for _ in range(exponents[p]):
                product = product * np.longdouble(p)
    return product


def literal(x):
    if np.isinf(x):
        return "kOverflowed"
    m, e = np.frexp(x)
    mantissa = int(m * np.longdouble(2) ** 64)
    assert np.longdouble(mantissa) == m * np.longdouble(2) ** 64
    return f"0x{mantissa:x}p{int(e) - 64}L"


def large_primes(count):
    """The `count` largest primes of 31 bits, in descending order."""
    primes = []
    n = INT32_MAX
    while len(primes) < count:
        if factorise(n) == [(n, 1)]:
            primes.append(n)
        n -= 2
    return primes


cases = [
    ("the two largest cells", [2147483647, 2147483646]),
    ("three ten-digit values", [2147483629, 1999999973, 1234567890]),
    ("the largest and smallest cells", [INT32_MAX, -(2**31), 1]),
    ("1 to 100", list(range(1, 101))),
    ("powers of small primes", [2**30, 3**19, 5**13, 7**11, 11**8, 13**8]),
    ("twenty random cells", [rng.randint(1, INT32_MAX) for _ in range(20)]),
    ("large primes with small cofactors", [2147483629 * 1, 1073741789 * 2, 715827881 * 3, 536870909 * 4]),
    ("a multiple just inside the range", [INT32_MAX - k for k in range(0, 1600, 3)][:500]),
    ("overflow in the last products", large_primes(529)),
    ("overflow", [INT32_MAX - k for k in range(900)]),
]

lines = [
    "// Written by divisors_reference.py: do not edit.",
    "#pragma once",
    "",
    "#include <cstdint>",
    "#include <limits>",
    "#include <vector>",
    "",
    "namespace numora::divisors_reference {",
    "",
    "inline constexpr long double kOverflowed = std::numeric_limits<long double>::infinity();",
    "",
    "struct Case {",
    "  const char* name;",
    "  std::vector<std::int32_t> values;",
    "  std::int64_t divisor;",
    "  long double multiple;",
    "};",
    "",
    "inline const Case kCases[] = {",
]
for name, values in cases:
    divisor = 0
    for v in values:
        divisor = math.gcd(divisor, abs(v))
    multiple = stepwise_multiple(values)
    body = ", ".join(str(v) for v in values)
    lines.append(f'    {{"{name}", {{{body}}}, {divisor}, {literal(multiple)}}},')
lines += ["};", "", "}  // namespace numora::divisors_reference", ""]

with open("divisors_reference.h", "w") as f:
    f.write("\n".join(lines))
