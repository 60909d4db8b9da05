/*
 * Sizes a grid, picks the points of it that a walk visits, and turns sequence numbers into
 * coordinates. A walk takes side and total from WalkGridFor; for each step WalkStepIndex gives a
 * sequence number, SnakeDigits splits it into one digit per variable, and RelativeGridValue or
 * RangeGridValue maps each digit to a value. Nothing is stored between calls, so the same side and
 * total must be passed throughout.
 */
#include "extensions/opt/snake_grid.h"

#include <algorithm>
#include <cmath>

#include "extensions/opt/walk_lattice.h"

namespace numora::qnopt {

int64_t GridSide(int64_t m, int32_t n) {
  if (n == 1) return m;
  const double root = std::exp(std::log(static_cast<double>(m)) / n);
  if (!(root < 9.2e18)) return INT64_MAX;
  return static_cast<int64_t>(root) + 1;
}

std::optional<int64_t> GridTotal(int64_t side, int32_t n) {
  int64_t total = 1;
  for (int32_t j = 0; j < n; ++j)
    if (__builtin_mul_overflow(total, side, &total)) return std::nullopt;
  return total;
}

std::optional<WalkGrid> WalkGridFor(int64_t requested, int64_t steps, int32_t n) {
  const int64_t side = std::max<int64_t>(3, GridSide(std::max(requested, steps), n));
  const std::optional<int64_t> total = GridTotal(side, n);
  if (!total) return std::nullopt;
  if (n < 2 || steps < 3) return WalkGrid{side, *total};
  // The side with the lattice's remainder: the next one up, or, when that
  // grid does not fit, the next one down.
  const int64_t g = WalkLatticeMultiplier(steps, n);
  // Adding steps keeps the dividend from going negative. With side 11, steps 4 and g 1, up is 2
  // and gives 13, while down gives 9; both leave remainder 1.
  const int64_t up = (g - side % steps + steps) % steps;
  if (side <= INT64_MAX - up)
    if (const std::optional<int64_t> raised = GridTotal(side + up, n)) return WalkGrid{side + up, *raised};
  const int64_t down = side - (side % steps - g + steps) % steps;
  // down is not above side, whose total fits, so GridTotal has a value here.
  if (down >= 3) return WalkGrid{down, *GridTotal(down, n)};
  return WalkGrid{side, *total};
}

int64_t WalkStepIndex(int64_t k, int64_t steps, int64_t total) {
  // k * total can pass 64 bits although the quotient stays below total for k < steps, hence the
  // 128-bit product.
  return static_cast<int64_t>(static_cast<__int128>(k) * total / steps);
}

void SnakeDigits(int64_t idx, int64_t side, int32_t n, int64_t* digits) {
  for (int32_t j = 0; j < n; ++j) {
    const int64_t q = idx / side;
    const int64_t r = idx % side;
    // An odd q means this digit is on a downward run. With side 3 and n = 2, numbers 2, 3, 4 give
    // (2,0), (2,1), (1,1), each one grid step from the last.
    digits[j] = q % 2 == 0 ? r : side - 1 - r;
    idx = q;
  }
}

int64_t WalkIndex(int64_t k, int64_t steps, int64_t total) {
  const double position = static_cast<double>(k) / static_cast<double>(steps) * static_cast<double>(total);
  if (!(position < static_cast<double>(total))) return total - 1;
  return std::max<int64_t>(0, static_cast<int64_t>(position));
}

double RelativeGridValue(double v, double e, int64_t digit, int64_t side) {
  // Needs side >= 2. v = 10, e = 0.5 and side 5 give 5, 7.5, 10, 12.5 and 15; v = 0 gives 0 for
  // every digit, so callers must replace a zero centre first.
  return v * (1 - e) + v * 2 * e * static_cast<double>(digit) / static_cast<double>(side - 1);
}

Interval RangeInterval(double c, double v, double e, double lo, double hi) {
  const double half = std::fabs(v) * e;
  return {std::max(c - half, lo), std::min(c + half, hi)};
}

double RangeGridValue(const Interval& interval, int64_t digit, int64_t side) {
  return interval.a + static_cast<double>(digit) * (interval.b - interval.a) / static_cast<double>(side - 1);
}

}  // namespace numora::qnopt
