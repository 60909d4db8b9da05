#!/usr/bin/python3
"""Writes large_polynomial_reference.h: least-squares polynomials of 100,000
points on badly scaled x (1e6..1e6+1, 1e-7..1e-6), an exact cubic and a
noisy line, at degrees up to 20, with reference answers.

The points are not stored: both this script and the test make them with the
same few double operations (a 64-bit linear congruential generator for the
noise, each step exact or rounded once), and the header keeps a hash of their
bits so that the test knows it fits the same points.

The references carry no rounding of the data: the power sums of the normal
equations are summed exactly in integers (every double is an integer over a
power of two), then solved by mpmath with 1500 digits, far beyond the
condition of any of these systems (about 1e270 for degree 20 on x near 1e6).
The residual sum of squares is y'y - c'X'y and the explained one c'X'Xc -
(sum y)^2 / n, both exact identities of the least-squares solution. The best
degree is McQuarrie's corrected Schwarz criterion on those residual sums.

Run it from this folder with Debian's python3 (python3-mpmath) and commit the
header it writes."""
import math
from fractions import Fraction as F

import mpmath
from mpmath import mp

mp.dps = 1500
N = 100000
MASK = (1 << 64) - 1


def noise_stream(seed):
    """Values in [-0.5, 0.5): the top 53 bits of each state over 2^53,
    less 0.5 (both steps exact)."""
    state = seed
    while True:
        state = (state * 6364136223846793005 + 1442695040888963407) & MASK
        yield (state >> 11) * 2.0 ** -53 - 0.5


def hash_bits(values):
    """FNV-1a over the 64-bit patterns of the doubles, little end first."""
    import struct
    h = 0xcbf29ce484222325
    for v in values:
        for b in struct.pack("<d", v):
            h = ((h ^ b) * 0x100000001b3) & MASK
    return h


# ---- the points (the test makes them the same way) --------------------------------


def offset_cubic():
    """x = 1e6 + 10 i / 2^20; y a cubic in x - 1e6 (exact) with noise."""
    noise = noise_stream(1)
    x, y = [], []
    for i in range(N):
        v = 1e6 + (10 * i) * 2.0 ** -20
        s = v - 1e6
        x.append(v)
        y.append((1 + s * (2 + s * (-3 + s * 4))) + 0.01 * next(noise))
    return x, y


def tiny_cubic():
    """x = 1e-7 + 9e-12 i; y a cubic in u = 1e6 x with noise."""
    noise = noise_stream(2)
    x, y = [], []
    for i in range(N):
        v = 1e-7 + i * 9e-12
        u = v * 1e6
        x.append(v)
        y.append((1 + u * (-2 + u * (u * 0.5))) + 0.01 * next(noise))
    return x, y


def exact_cubic():
    """x = i / 2^17; y = x (x (2 - x) - 3) + 1, every step exact."""
    x, y = [], []
    for i in range(N):
        v = i * 2.0 ** -17
        w = v * (v * (2 - v) - 3) + 1
        X = F(v)
        assert F(w) == X * (X * (2 - X) - 3) + 1
        x.append(v)
        y.append(w)
    return x, y


def noisy_line():
    """x = k / 100 for whole k in -5000..5000 (typed with two decimals);
    y = 4 - 0.7 x plus noise of width 3."""
    noise = noise_stream(3)
    x, y = [], []
    for i in range(N):
        k = math.floor((next(noise) + 0.5) * 10001) - 5000
        v = k / 100
        x.append(v)
        y.append((4 - 0.7 * v) + 3 * next(noise))
    return x, y


# ---- exact least squares ----------------------------------------------------------


def common_scale(values):
    """The power of two that makes every value a whole number."""
    shift = 0
    for v in values:
        n, d = v.as_integer_ratio()
        shift = max(shift, d.bit_length() - 1)
    return shift


class Sums:
    """Exact sums for degrees up to `top`: X = x 2^p, Y = y 2^q whole."""

    def __init__(self, x, y, top):
        self.p, self.q = common_scale(x), common_scale(y)
        X = [int(F(v) * 2 ** self.p) for v in x]
        Y = [int(F(v) * 2 ** self.q) for v in y]
        self.X, self.Y = X, Y
        self.power = [0] * (2 * top + 1)
        self.cross = [0] * (top + 1)
        for a, b in zip(X, Y):
            pw = 1
            for k in range(2 * top + 1):
                self.power[k] += pw
                if k <= top:
                    self.cross[k] += pw * b
                pw *= a
        self.yy = sum(b * b for b in Y)
        self.y_sum = sum(Y)
        self.n = len(X)

    def fit(self, d):
        """Coefficients of x^0..x^d, SSE, SSR, SST and the exact polynomial
        (as a function of x) of degree d."""
        G = mp.matrix(d + 1, d + 1)
        b = mp.matrix(d + 1, 1)
        for j in range(d + 1):
            b[j] = mp.mpf(self.cross[j])
            for k in range(d + 1):
                G[j, k] = mp.mpf(self.power[j + k])
        c = mp.lu_solve(G, b)
        scale_y = mp.mpf(2) ** -self.q
        sse = (mp.mpf(self.yy) - sum(c[j] * b[j] for j in range(d + 1))) * scale_y ** 2
        gc = sum(c[j] * sum(G[j, k] * c[k] for k in range(d + 1)) for j in range(d + 1))
        ssr = (gc - mp.mpf(self.y_sum) ** 2 / self.n) * scale_y ** 2
        sst = (mp.mpf(self.yy) - mp.mpf(self.y_sum) ** 2 / self.n) * scale_y ** 2
        # Terms below 1e-700 of the largest are the solver's rounding (the
        # exact cubic's higher coefficients): exactly 0.
        top = max(abs(c[k]) * mp.mpf(max(abs(v) for v in self.X)) ** k for k in range(d + 1))
        c = [0 if abs(c[k]) * mp.mpf(max(abs(v) for v in self.X)) ** k < mp.mpf(10) ** -700 * top else c[k]
             for k in range(d + 1)]
        coef = [c[k] * mp.mpf(2) ** (self.p * k) * scale_y for k in range(d + 1)]

        def value(i):
            return sum(c[k] * mp.mpf(self.X[i]) ** k for k in range(d + 1)) * scale_y

        return coef, max(sse, mp.mpf(0)), ssr, sst, value


# ---- the header -------------------------------------------------------------------


def ext(v):
    """A value as a long double literal with 21 significant digits."""
    if v == 0:
        return "0.0L"
    return mpmath.nstr(mp.mpf(v), 21, min_fixed=1, max_fixed=0, strip_zeros=False).replace("e+", "e") + "L"


def ext_list(values):
    return "{" + ", ".join(ext(v) for v in values) + "}"


SAMPLES = sorted({0, N - 1} | {(k * 2503) % N for k in range(40)})

datasets = [
    ("offset cubic on x = 1e6..1e6+1", "kOffsetCubic", offset_cubic, (1, 3, 20)),
    ("noisy cubic on x = 1e-7..1e-6", "kTinyCubic", tiny_cubic, (3, 20)),
    ("exact cubic on x = 0..0.76", "kExactCubic", exact_cubic, (3, 20)),
    ("noisy line on x = -50..50", "kNoisyLine", noisy_line, (1, 20)),
]

cases, degree_cases, hashes = [], [], []
for name, kind, make, degrees in datasets:
    x, y = make()
    hashes.append(f"    {{{kind}, 0x{hash_bits(x):016x}ULL, 0x{hash_bits(y):016x}ULL}},")
    sums = Sums(x, y, 20)
    sse_by_degree = {}
    for d in range(1, 21):
        coef, sse, ssr, sst, value = sums.fit(d)
        sse_by_degree[d] = sse
        if d in degrees:
            fit = [value(i) for i in SAMPLES]
            cases.append(f'    {{"{name}, degree {d}", {kind}, {d}, {ext_list(coef)}, {ext(sse)}, {ext(ssr)}, '
                         f'{ext(sst)}, {ext_list(fit)}}},')
    total = F(sums.yy, 2 ** (2 * sums.q))
    exact = [d for d in sse_by_degree if sse_by_degree[d] <= mp.mpf(10) ** -30 * mp.mpf(total.numerator) / total.denominator]
    if exact:
        choice = min(exact)
    else:
        n = N
        crit = {d: n * mp.log(sse_by_degree[d] / n) + (d + 1) * mp.log(n) * n / (n - d - 3) for d in sse_by_degree}
        choice = min(crit, key=lambda d: (crit[d], d))
    degree_cases.append(f'    {{"{name}", {kind}, {choice}}},')

with open("large_polynomial_reference.h", "w") as f:
    f.write("// Least-squares polynomials of 100,000 points with references, written by\n")
    f.write("// large_polynomial_reference.py (exact power sums, solved by mpmath at 1500 digits).\n")
    f.write("#pragma once\n\n#include <cstdint>\n#include <vector>\n\nnamespace large_polynomial_reference {\n\n")
    f.write("enum Points { " + ", ".join(kind for _, kind, _, _ in datasets) + " };\n\n")
    f.write(f"inline constexpr int kPoints = {N};\n\n")
    f.write("// The hash (FNV-1a over the bits of the doubles) of each set's x and y.\n")
    f.write("struct PointsHash {\n  Points points;\n  std::uint64_t x, y;\n};\n")
    f.write("inline const std::vector<PointsHash> kHashes = {\n" + "\n".join(hashes) + "\n};\n\n")
    f.write("// The indices whose fitted values are given.\n")
    f.write("inline const std::vector<int> kSamples = {" + ", ".join(str(i) for i in SAMPLES) + "};\n\n")
    f.write("// Degree d: [b0..bd] of x's powers, SSE, SSR, SST, the fitted values at kSamples.\n")
    f.write("struct Case {\n  const char* name;\n  Points points;\n  int degree;\n  std::vector<long double> coef;\n"
            "  long double sse, ssr, sst;\n  std::vector<long double> fit;\n};\n")
    f.write("inline const std::vector<Case> kCases = {\n" + "\n".join(cases) + "\n};\n\n")
    f.write("// The best degree (1..20) by the corrected Schwarz criterion on the exact residual sums.\n")
    f.write("struct DegreeCase {\n  const char* name;\n  Points points;\n  int degree;\n};\n")
    f.write("inline const std::vector<DegreeCase> kDegreeCases = {\n" + "\n".join(degree_cases) + "\n};\n\n")
    f.write("}  // namespace large_polynomial_reference\n")
