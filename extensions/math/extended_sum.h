// The sum of an array of reals accumulated in one 80-bit extended real, from
// the first element to the last, and rounded to a double at the end: bit for
// bit the result of
//
//   long double s = 0;
//   for (i = 0; i < n; ++i) s += x[i];
//   return (double)s;
//
// but without waiting for each extended addition in turn.
//
// While the accumulator s stays inside one binade [2^E, 2^(E+1)), it is an
// integer M in [2^63, 2^64) times u = 2^(E - 63), and adding x rounds the
// exact sum to the nearest multiple of u, a tie to the even one. With
// t = x / u (exact, a power-of-two scaling), the new M is M + n where n is t
// rounded to the nearest integer, except at a tie (t = n +- 1/2), where the
// nearer integer of the two that makes M + n even is taken. So a run of
// additions is an integer sum of the n's, computed side by side for many
// elements, with the parity of M followed through the ties only. A run is
// taken this way only when no partial sum can leave the binade (with a
// margin); elements where it might are added one by one, in the integer form
// while it is safe and in extended precision otherwise.
//
// A run in which every t is an integer rounds nowhere: each partial sum is
// then a multiple of u, held exactly while below 2^64 u in size, so the run
// may fall into lower binades or through zero. When it may rise beyond the
// binade's top, the same holds in a coarser unit 2^k u, if the accumulator
// and the elements are multiples of it. Sums of integers, and of data with
// fewer significant bits than the accumulator holds, go this way. NaN, infinite and
// huge elements, and accumulators far from 1 in magnitude, take the plain
// extended additions. The side-by-side form needs AVX-512 (its conversions
// between reals and 64-bit integers); other processors add one by one.
//
// The extended additions must round to nearest with the full 64-bit
// significand (the x87 unit's setting on Linux).
#pragma once

#include <cstdint>

namespace numora::math {

double ExtendedSum(const double* x, int64_t n);

// The accumulator itself, before its rounding to a double; and the plain
// loop's, the reference it must equal in every bit.
long double ExtendedAccumulation(const double* x, int64_t n);
long double ExtendedAccumulationOneByOne(const double* x, int64_t n);

}  // namespace numora::math
