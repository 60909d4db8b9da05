// x^n for a small integer n, bit for bit what std::pow(x, n) gives, without
// paying for the general pow in the common case.
#pragma once

namespace tavrix {

// The exponents the quick path handles; any other n is simply std::pow.
constexpr int kMinQuickPower = -16;
constexpr int kMaxQuickPower = 16;

using PowerFunction = double (*)(double) noexcept;

// x -> std::pow(x, n) for one n from kMinQuickPower to kMaxQuickPower other
// than 0, computed quickly whenever the result can be shown to be the one
// std::pow returns (on a CPU with fma); null for any other n.
PowerFunction IntegerPowerFunction(int n) noexcept;

// True when the functions above take the quick path (the CPU has fma).
bool QuickPowersAvailable() noexcept;

// std::pow(x, n) through the function above when there is one.
double IntegerPower(double x, int n) noexcept;

// The quick path alone: true with *out = std::pow(x, n) when it can answer,
// false when only std::pow itself can.
bool QuickIntegerPower(double x, int n, double* out) noexcept;

}  // namespace tavrix
