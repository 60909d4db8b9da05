// A grid of L values per variable over n variables, numbered so that
// consecutive numbers are neighbouring grid points (a snake, or
// boustrophedon, order): the grid becomes one sequence that a search can
// walk. Variable 1 takes the fastest-changing digit; each digit runs up and
// down in turn.
#pragma once

#include <cstdint>
#include <optional>

namespace numora::qnopt {

// Values per variable for a requested total of m grid points: m itself for
// one variable, else trunc(m^(1/n)) + 1, the root taken as exp(ln m / n) in
// double precision (9 and n = 2 give 4; 25 and n = 2 give 5).
int64_t GridSide(int64_t m, int32_t n);

// side^n; nothing when it does not fit in 64 bits.
std::optional<int64_t> GridTotal(int64_t side, int32_t n);

// The least number of grid points of the walks of OneOpt and ROptIni when
// optmaxmax does not say.
inline constexpr int64_t kDefaultWalkGridPoints = 10'000'000'000;

struct WalkGrid {
  int64_t side;   // grid values per variable
  int64_t total;  // side^n
};

// The grid a walk of `steps` steps over n variables runs on: enough values
// per variable for the larger of `requested` and `steps` points, and at least
// 3; over two or more variables the side is then raised to the next value
// whose remainder modulo `steps` is WalkLatticeMultiplier(steps, n), so that
// the walk (WalkStepIndex) spreads over the whole grid instead of keeping to
// its diagonal (walk_lattice.h), or lowered to the one before when the
// raised grid would not fit. Nothing when the first side^n does not fit in
// 64 bits.
std::optional<WalkGrid> WalkGridFor(int64_t requested, int64_t steps, int32_t n);

// The sequence number of step k of a walk of `steps` steps over a grid of
// `total` points: floor(k * total / steps), exactly.
int64_t WalkStepIndex(int64_t k, int64_t steps, int64_t total);

// The digits (0 .. side - 1) of sequence number idx, one per variable.
void SnakeDigits(int64_t idx, int64_t side, int32_t n, int64_t* digits);

// linefun's sequence number of index k among `steps` over `total` points:
// trunc((k / steps) * total) in double precision, k / steps first; never
// past the last point.
int64_t WalkIndex(int64_t k, int64_t steps, int64_t total);

// A point relative to a centre magnitude v with half-width e: digit 0 gives
// v (1 - e), the last digit v (1 + e).
double RelativeGridValue(double v, double e, int64_t digit, int64_t side);

// A point of [a, b] cut into side - 1 steps.
struct Interval {
  double a;
  double b;
};
// [c - |v| e, c + |v| e] cut to [lo, hi].
Interval RangeInterval(double c, double v, double e, double lo, double hi);
double RangeGridValue(const Interval& interval, int64_t digit, int64_t side);

}  // namespace numora::qnopt
