// What the math module's script functions share: reading sizes and indices
// out of their real arguments, making new objects and announcing them to the
// engine, and handing a handle back as the bits of a real.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "extensions/common/data_extension.h"
#include "extensions/math/math_objects.h"

namespace numora::math {

// An array's sizes as a span.
inline std::span<const int32_t> SizesOf(const ext::RealArray& a) {
  return {a.sizes, static_cast<size_t>(a.dims)};
}

// A size given as a real: truncated toward zero and at least 0, at most the
// largest element count; nothing otherwise (NaN, infinities, negative).
std::optional<int32_t> SizeArgument(double x);

// An index given as a real, truncated toward zero. Values beyond ±2^53 are
// held at ±2^53 (they keep their sign and stay out of every range); nothing
// for NaN.
std::optional<int64_t> IndexArgument(double x);

// Tells the engine that a script function made a new object (code 15).
void AnnounceCreated(void* caller);

// A new array of the type and sizes, announced; false when it could not be
// made (also for a total beyond the element cap, object_limits.h).
bool CreateArray(int32_t type, std::span<const int32_t> sizes, void* caller, double& handle,
                 ext::RealArray& out, Contents contents = Contents::Zeros);

// The object's own type id (0 when the handle is no object).
int32_t OwnType(double handle);

// Two arrays with the same number of dimensions and the same sizes.
bool SameShape(const ext::RealArray& a, const ext::RealArray& b);

}  // namespace numora::math
