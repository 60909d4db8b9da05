// Element access on the math module's objects: E[i, ...] reads (oget) and
// E[i, ...] = v writes (oset). Indices are reals truncated toward zero and
// address the row-major layout of the array; a two-dimensional array hands
// negative or extra indices over to the slice functions subg and subs.
#pragma once

#include <cstdint>
#include <span>

namespace numora::math {

// What an index list asks of an array with the given sizes.
struct AccessPlan {
  enum Kind { Element, Slice, Error } kind = Error;
  int64_t offset = 0;  // Element: the element's position in the data
  int32_t level = 0;   // Error: run-error level and code
  int32_t code = 0;
};

// A read with the indices xx[1..m] (m = indices.size()).
AccessPlan PlanRead(std::span<const int32_t> sizes, std::span<const double> indices);
// A write with the indices xx[1..m-1] (the value xx[m] is not part of it);
// at least one index.
AccessPlan PlanWrite(std::span<const int32_t> sizes, std::span<const double> indices);

// oget(m, xx, caller): the element xx[0][xx[1], ..., xx[m]]; 0 after a run
// error ("math::oget").
double ObjectGet(int32_t m, double* xx, void* caller);
// oset(m, xx, caller): stores xx[m] into xx[0][xx[1], ..., xx[m-1]], or with
// m = 1 the whole array or number xx[1] into xx[0]; returns xx[0], 0 after a
// run error ("math::oset").
double ObjectSet(int32_t m, double* xx, void* caller);

}  // namespace numora::math
