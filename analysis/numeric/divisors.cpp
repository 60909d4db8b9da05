#include "analysis/numeric/divisors.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace numora {

namespace {

// A value no 32-bit cell reaches has a prime factor above this at most once:
// 46341 squared is beyond 2^31.
constexpr std::uint32_t kSmallPrimeLimit = 46340;
// A multiple of this many bits or more overflows an 80-bit real however its
// product is rounded (the largest 80-bit real is below 2^16384).
constexpr std::size_t kOverflowBits = 16400;

const std::vector<std::uint32_t>& SmallPrimes() {
  static const std::vector<std::uint32_t> primes = [] {
    std::vector<bool> composite(kSmallPrimeLimit + 1, false);
    std::vector<std::uint32_t> p;
    for (std::uint32_t i = 2; i <= kSmallPrimeLimit; ++i) {
      if (composite[i]) continue;
      p.push_back(i);
      for (std::uint64_t j = std::uint64_t{i} * i; j <= kSmallPrimeLimit; j += i) composite[j] = true;
    }
    return p;
  }();
  return primes;
}

// A non-negative whole number of any size, in 32-bit limbs, least significant
// first (no limbs for 0).
class Natural {
 public:
  explicit Natural(std::uint32_t v) {
    if (v) limbs_.push_back(v);
  }

  std::uint32_t Mod(std::uint32_t d) const {
    std::uint64_t r = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) r = ((r << 32) | limbs_[i]) % d;
    return static_cast<std::uint32_t>(r);
  }
  void Multiply(std::uint32_t f) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      carry += std::uint64_t{limb} * f;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  // Divides by d, which must divide the number.
  void DivideExactly(std::uint32_t d) {
    std::uint64_t r = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t cur = (r << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(cur / d);
      r = cur % d;
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::size_t Limbs() const { return limbs_.size(); }
  std::size_t Bits() const {
    if (limbs_.empty()) return 0;
    std::size_t bits = 32 * (limbs_.size() - 1);
    for (std::uint32_t top = limbs_.back(); top; top >>= 1) ++bits;
    return bits;
  }
  bool IsOne() const { return limbs_.size() == 1 && limbs_[0] == 1; }
  long double Value() const {
    long double v = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) v = v * 4294967296.0L + limbs_[i];
    return v;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// A prime and how often it divides the multiple.
struct PrimePower {
  std::uint32_t prime;
  int exponent;
};

// The prime factors of the multiple m, ascending. The small primes are tried
// in turn; what is left is a product of distinct large primes, each of which
// divides one of the values, and the value's greatest common divisor with
// what is left is that prime.
std::vector<PrimePower> Factorise(Natural m, const std::vector<std::uint32_t>& values) {
  std::vector<PrimePower> factors;
  for (std::uint32_t p : SmallPrimes()) {
    int e = 0;
    while (m.Mod(p) == 0) {
      m.DivideExactly(p);
      ++e;
    }
    if (e) factors.push_back({p, e});
  }
  std::vector<std::uint32_t> large;
  for (std::uint32_t v : values) {
    if (m.IsOne()) break;
    const std::uint32_t q = std::gcd(m.Mod(v), v);
    if (q > 1) {
      large.push_back(q);
      m.DivideExactly(q);
    }
  }
  std::sort(large.begin(), large.end());
  for (std::uint32_t q : large) factors.push_back({q, 1});
  return factors;
}

}  // namespace

std::int64_t CommonDivisor(const std::vector<std::int32_t>& values) {
  std::int64_t g = 0;
  for (std::int32_t v : values) g = std::gcd(g, std::llabs(v));
  return g;
}

long double CommonMultiple(const std::vector<std::int32_t>& values) {
  // This multiple is what dividing out the candidates 2, 3, ... in turn, and
  // multiplying up every candidate once per round that divided a value,
  // produces: only primes divide by then, each as often as its highest power
  // among the values.
  std::vector<std::uint32_t> positive;
  for (std::int32_t v : values)
    if (v > 0) positive.push_back(static_cast<std::uint32_t>(v));
  std::sort(positive.begin(), positive.end());
  positive.erase(std::unique(positive.begin(), positive.end()), positive.end());

  Natural multiple(1);
  for (std::uint32_t v : positive) {
    multiple.Multiply(v / std::gcd(multiple.Mod(v), v));
    if (multiple.Bits() >= kOverflowBits) return std::numeric_limits<long double>::infinity();
  }
  // Below 2^64 every partial product is exact in 80 bits.
  if (multiple.Limbs() <= 2) return multiple.Value();
  long double product = 1;
  for (const PrimePower& f : Factorise(multiple, positive))
    for (int e = 0; e < f.exponent; ++e) product *= f.prime;
  return product;
}

}  // namespace numora
