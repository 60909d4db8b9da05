#!/usr/bin/python3
"""Writes radix_reference.h: numbers of 20 to 400 digits (beyond every
machine integer) converted between radices 2..10, their integer digits by
Python's int(text, radix) and repeated division, their fraction digits by
exact rational arithmetic (the first 13 typed digits, up to 15 written,
stopping once less than 1e-6 is left). Conversions into radix 10 of numbers
with fraction digits are left out (that fraction is rounded to 15 digits).

Run it from this folder with Debian's python3 and commit the header it writes."""
import random
from fractions import Fraction

rng = random.Random(20261217)


def digits_of(n, radix):
    if n == 0:
        return "0"
    out = []
    while n:
        n, d = divmod(n, radix)
        out.append(str(d))
    return "".join(reversed(out))


def convert(a, b, text):
    negative = text.startswith("-")
    body = text[1:] if negative else text
    whole, _, frac = body.partition(".")
    integer = digits_of(int(whole, a), b) if whole else ""
    f = Fraction(int(frac[:13], a), a ** len(frac[:13])) if frac[:13] else Fraction(0)
    fraction = "."
    for _ in range(15):
        f *= b
        d = int(f)
        fraction += str(d)
        f -= d
        if f < Fraction(1, 10 ** 6):
            break
    counts = any(c in "123456789" for c in fraction)
    result = fraction if not whole else integer + fraction if counts else integer
    return ("-" if negative else "") + result


def random_digits(radix, count):
    return str(rng.randrange(1, radix)) + "".join(str(rng.randrange(radix)) for _ in range(count - 1))


cases = [
    (10, 2, "18446744073709551617"),  # 2^64 + 1
    (10, 2, "18446744073709551615"),  # 2^64 - 1
    (10, 2, "99999999999999999999"),
    (10, 3, "99999999999999999999"),
    (10, 8, "-99999999999999999999"),
    (2, 10, "1" + "0" * 63 + "1"),
    (2, 10, "1" * 200),
    (8, 10, "7" * 60),
    (9, 2, "8" * 40),
    (10, 7, "340282366920938463463374607431768211457"),  # 2^128 + 1
    (10, 2, "00012345678901234567890123"),  # leading zeros
]
for n in range(30):
    a, b = rng.randrange(2, 11), rng.randrange(2, 11)
    text = random_digits(a, rng.randrange(20, 400))
    if rng.random() < 0.3:
        text = "-" + text
    if b != 10 and rng.random() < 0.4:
        text += "." + "".join(str(rng.randrange(a)) for _ in range(rng.randrange(1, 20)))
    cases.append((a, b, text))

with open("radix_reference.h", "w") as f:
    f.write("// Radix conversions of long numbers by Python's exact integers and fractions,\n"
            "// written by radix_reference.py.\n")
    f.write("#pragma once\n\nnamespace radix_reference {\n\n")
    f.write("struct RadixCase {\n  int from, to;\n  const char* number;\n  const char* expected;\n};\n\n")
    f.write("inline constexpr RadixCase kRadixCases[] = {\n")
    for a, b, text in cases:
        expected = convert(a, b, text)
        assert "." in text or int(expected, b) == int(text, a)
        f.write(f'    {{{a}, {b}, "{text}",\n     "{expected}"}},\n')
    f.write("};\n\n}  // namespace radix_reference\n")
