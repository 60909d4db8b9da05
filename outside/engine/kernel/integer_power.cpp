/*
 * Sends x^n to a function instantiated ahead of time for that exponent, through tables with one
 * slot for each n from -16 to 16. The processor is asked once whether it has fma, and the answer
 * decides whether the table behind IntegerPower holds the quick kernels or plain std::pow.
 * QuickIntegerPower uses a second table and leaves the fallback to its caller.
 */
#include "outside/engine/kernel/integer_power.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "outside/engine/kernel/integer_power_kernels.h"

namespace tavrix {
namespace {

constexpr int kCount = kMaxQuickPower - kMinQuickPower + 1;

template <int N>
double LibraryPowerOfBits(uint64_t bits) noexcept {
  return LibraryPower<N>(std::bit_cast<double>(bits));
}

template <int... I>
QuietNanPowerTable AllNanAnswers(std::integer_sequence<int, I...>) {
  return {{QuietNanPowers{LibraryPowerOfBits<I + kMinQuickPower>(kNegativeQuietNan),
                          LibraryPowerOfBits<I + kMinQuickPower>(kPositiveQuietNan)}...}};
}

// Built with fma instructions whatever the rest of the file targets, so it may be called only once
// the processor is known to have them.
template <int N>
TAVRIX_FMA double FmaPower(double x) noexcept {
  return QuickPowerOr<N>(x);
}

// Fills the slot for n = 0, where QuickPower<0> would answer x instead of 1.
bool NoQuickPower(double, double*) noexcept { return false; }

// Must stay above kPowers: initialisers in one file run in order, and kPowers reads this value.
const bool kHaveFma = QuickPowersAvailable();

template <int... I>
constexpr std::array<PowerFunction, kCount> Powers(std::integer_sequence<int, I...>, bool fma) {
  return {(I + kMinQuickPower == 0 ? nullptr
           : fma                   ? &FmaPower<I + kMinQuickPower>
                                   : &LibraryPower<I + kMinQuickPower>)...};
}

template <int... I>
constexpr std::array<bool (*)(double, double*) noexcept, kCount> QuickPowers(
    std::integer_sequence<int, I...>) {
  return {(I + kMinQuickPower == 0 ? &NoQuickPower : &QuickPower<I + kMinQuickPower>)...};
}

const std::array<PowerFunction, kCount> kPowers = Powers(std::make_integer_sequence<int, kCount>(), kHaveFma);
const std::array<bool (*)(double, double*) noexcept, kCount> kQuickPowers =
    QuickPowers(std::make_integer_sequence<int, kCount>());

}  // namespace

bool QuickPowersAvailable() noexcept {
  // Asked from static initialisers too, in whatever order they run.
  static const bool have_fma = (__builtin_cpu_init(), __builtin_cpu_supports("fma"));
  return have_fma;
}

const QuietNanPowerTable kQuietNanPowers = AllNanAnswers(std::make_integer_sequence<int, kCount>());

PowerFunction IntegerPowerFunction(int n) noexcept {
  if (n == 0 || n < kMinQuickPower || n > kMaxQuickPower) return nullptr;
  // Slots count from the lowest exponent: n = -16 is slot 0, n = 3 is slot 19.
  return kPowers[n - kMinQuickPower];
}

double IntegerPower(double x, int n) noexcept {
  const PowerFunction f = IntegerPowerFunction(n);
  return f ? f(x) : std::pow(x, n);
}

bool QuickIntegerPower(double x, int n, double* out) noexcept {
  // Unlike kPowers, kQuickPowers holds the fma kernels on every processor, so the check has to
  // come before the call.
  if (!kHaveFma || n == 0 || n < kMinQuickPower || n > kMaxQuickPower) return false;
  return kQuickPowers[n - kMinQuickPower](x, out);
}

}  // namespace tavrix
