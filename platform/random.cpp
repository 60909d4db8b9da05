/*
 * Steps one 32-bit state atomically and scales each draw, or passes callers to an installed
 * replacement.
 */
#include "platform/random.h"

namespace numora {

std::uint32_t LcgRandom::Next() {
  std::uint32_t old = state_.load(std::memory_order_relaxed);
  std::uint32_t next;
  do {
    // A failed exchange reloads old, so next is computed again from the current state.
    next = old * 134775813u + 1u;
  } while (!state_.compare_exchange_weak(old, next, std::memory_order_relaxed));
  return next;
}

std::int32_t LcgRandom::Below(std::int32_t n) {
  // Drawn before the check, so n <= 0 also advances the state.
  const std::uint32_t r = Next();
  if (n <= 0) return 0;
  // Scales without a modulo: a draw of 2147483648 with n = 10 gives 5.
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(r) * static_cast<std::uint32_t>(n)) >> 32);
}

double LcgRandom::Real() { return static_cast<double>(Next()) / 4294967296.0; }

namespace {
LcgRandom& ProcessGenerator() {
  static LcgRandom generator(0);
  return generator;
}
std::atomic<RandomSource*> g_replacement{nullptr};
}  // namespace

RandomSource& Rng() {
  RandomSource* r = g_replacement.load();
  return r ? *r : ProcessGenerator();
}

RandomSource* SetRng(RandomSource* source) {
  RandomSource* previous = g_replacement.exchange(source);
  return previous ? previous : &ProcessGenerator();
}

}  // namespace numora
