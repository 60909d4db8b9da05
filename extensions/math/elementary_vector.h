// What the element-wise functions' vector loops share: the scalar form and
// the range each vector function covers, and the walk over whole blocks.
// Each width's loop lives in a file of its own, built for the instruction
// set it needs and called only on processors that have it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "extensions/math/elementary_kernels.h"

namespace numora::math {

using ScalarElementary = double (*)(double);

// One function's scalar form, for the arguments its vector forms do not
// cover: those whose magnitude is not in [low, high) (zeros, subnormals,
// infinities and NaN always).
struct ElementaryRange {
  Elementary f;
  ScalarElementary scalar;
  double low, high;
};

ElementaryRange ElementaryRangeOf(Elementary f);

// out[i] = f(in[i]) two, four or eight at a time; out may be in.
void ElementaryLoop2(const ElementaryRange& r, const double* in, double* out, int64_t count);
void ElementaryLoop4(const ElementaryRange& r, const double* in, double* out, int64_t count);
void ElementaryLoop8(const ElementaryRange& r, const double* in, double* out, int64_t count);

// Redoes by the scalar form the lanes of a block whose bit in `covered` is
// clear; x holds the block's arguments. (Built for every processor, as is
// everything the loops share that is not a template of their own.)
void RedoUncovered(const ElementaryRange& r, const double* x, double* out, int lanes, unsigned covered);

// Calls `block` on the whole blocks in place, and on the last part block
// through a block of zeros.
template <int kLanes, typename Block>
void ElementaryBlocks(Block block, const double* in, double* out, int64_t count) {
  int64_t i = 0;
  for (; i + kLanes <= count; i += kLanes) block(in + i, out + i);
  if (i == count) return;
  double part[kLanes] = {};
  std::memcpy(part, in + i, static_cast<size_t>(count - i) * sizeof(double));
  block(part, part);
  std::memcpy(out + i, part, static_cast<size_t>(count - i) * sizeof(double));
}

}  // namespace numora::math
