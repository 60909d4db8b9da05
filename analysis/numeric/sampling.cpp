/*
 * Takes each draw from the 1-based pool by adding 1 to a random index; without a positive n and m
 * only the spare element returns.
 */
#include "analysis/numeric/sampling.h"

namespace numora {

arrayd DrawSample(std::int32_t n, const arrayd& a, std::int32_t m, const RandomIndex& random) {
  const std::int32_t draws = (m > 0 && n > 0) ? m : 0;
  arrayd sample(static_cast<std::size_t>(draws) + 1, 0.0);
  for (std::int32_t i = 1; i <= draws; ++i) sample[i] = a[random(n) + 1];
  return sample;
}

}  // namespace numora
