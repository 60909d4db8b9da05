#pragma once

// The random data the math benchmarks hand to the engine and to numpy alike.

#include <cstdint>
#include <random>
#include <vector>

namespace numora::bench {

// n values drawn uniformly from [low, high) by a generator seeded with `seed`.
inline std::vector<double> RandomValues(int64_t n, uint64_t seed, double low, double high) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> value(low, high);
  std::vector<double> v(static_cast<size_t>(n));
  for (double& x : v) x = value(gen);
  return v;
}

}  // namespace numora::bench
