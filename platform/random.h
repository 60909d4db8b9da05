// The process-wide uniform pseudo-random generator. It starts from a fixed
// seed and is never reseeded, so every run draws the same sequence; tests
// replace it with their own source.
#pragma once

#include <atomic>
#include <cstdint>

namespace numora {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform integer in 0 .. n - 1; 0 when n <= 0.
  virtual std::int32_t Below(std::int32_t n) = 0;
  // Uniform real in [0, 1).
  virtual double Real() = 0;
};

// 32-bit linear congruential generator (state * 134775813 + 1 mod 2^32).
// Below(n) takes the high 32 bits of state * n, Real() is state / 2^32.
// Safe to draw from several threads: each draw advances the state once.
class LcgRandom : public RandomSource {
 public:
  explicit LcgRandom(std::uint32_t seed = 0) : state_(seed) {}
  std::int32_t Below(std::int32_t n) override;
  double Real() override;
  std::uint32_t state() const { return state_.load(); }

 private:
  std::uint32_t Next();
  std::atomic<std::uint32_t> state_;
};

// The generator every caller draws from (initially an LcgRandom with seed 0).
RandomSource& Rng();
// Installs a replacement (nullptr restores the process generator, which keeps
// its position) and returns the previous one.
RandomSource* SetRng(RandomSource* source);

}  // namespace numora
