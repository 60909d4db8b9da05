#include "extensions/opt/walk_lattice.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace numora::qnopt {

namespace {

// Candidates tried: spread over [1, N) by the golden ratio. A few dozen come
// within a few per cent of the best multiplier of all; fewer for very long
// walks, whose scoring costs N n operations per candidate.
int64_t CandidateCount(int64_t steps) {
  constexpr int64_t kCandidates = 64;
  constexpr int64_t kBudget = 6'400'000;  // steps scored in all
  return std::clamp<int64_t>(kBudget / steps, 8, kCandidates);
}

// The squared shortest distance (in units of 1/N, squared) between lattice
// points, or a value at most `enough` as soon as it is clear that it is.
double ShortestSquared(int64_t steps, const std::vector<int64_t>& powers, double enough) {
  const int64_t n = static_cast<int64_t>(powers.size());
  std::vector<int64_t> residue(powers.size(), 0);
  double shortest = INFINITY;
  for (int64_t k = 1; k < steps; ++k) {
    double squared = 0;
    for (int64_t j = 0; j < n; ++j) {
      int64_t r = residue[j] + powers[j];
      if (r >= steps) r -= steps;
      residue[j] = r;
      const double d = static_cast<double>(std::min(r, steps - r));
      squared += d * d;
    }
    shortest = std::min(shortest, squared);
    if (shortest <= enough) return shortest;
  }
  return shortest;
}

}  // namespace

int64_t WalkLatticeMultiplier(int64_t steps, int32_t n) {
  if (steps < 3 || n < 2) return 1;
  const double golden = (std::sqrt(5.0) - 1) / 2;
  const int64_t count = CandidateCount(steps);
  int64_t best = 1;
  double best_squared = -1;
  std::vector<int64_t> powers(static_cast<size_t>(n));
  for (int64_t i = 1; i <= count; ++i) {
    int64_t g = std::max<int64_t>(1, static_cast<int64_t>(std::fmod(static_cast<double>(i) * golden, 1.0) *
                                                          static_cast<double>(steps)));
    while (std::gcd(g, steps) != 1) g = g + 1 < steps ? g + 1 : 1;
    powers[0] = 1;
    for (int32_t j = 1; j < n; ++j)
      powers[j] = static_cast<int64_t>(static_cast<__int128>(powers[j - 1]) * g % steps);
    const double squared = ShortestSquared(steps, powers, best_squared);
    if (squared > best_squared) {
      best_squared = squared;
      best = g;
    }
  }
  return best;
}

}  // namespace numora::qnopt
