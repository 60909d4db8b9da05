// Factorisation of a whole number into primes, as the text 1×2×2×3.
#pragma once

#include <cstdint>
#include <string>

namespace numora {

// "1" (or "-1" when negative) followed by "×p" for each prime factor of n
// in ascending order; n = 1 gives "1" alone, n = 0 gives "0" (no factorisation).
std::string PrimeFactorText(std::uint64_t n, bool negative);

}  // namespace numora
