// x^n for a small integer n, bit for bit what std::pow(x, n) gives, without
// paying for the general pow in the common case.
#pragma once

namespace tavrix {

// The exponents the quick path handles; any other n is simply std::pow.
constexpr int kMinQuickPower = -16;
constexpr int kMaxQuickPower = 16;

// std::pow(x, n), computed quickly whenever the result can be shown to be the
// one std::pow returns. Chosen once for the CPU (the quick path needs fma).
extern double (*const IntegerPower)(double x, int n) noexcept;

// The quick path alone: true with *out = std::pow(x, n) when it can answer,
// false when only std::pow itself can.
extern bool (*const QuickIntegerPower)(double x, int n, double* out) noexcept;

}  // namespace tavrix
