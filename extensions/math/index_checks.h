// Checked conversions of script reals into indices and sizes, and element
// counts of a shape computed in 64 bits. A script may pass anything as an
// index (NaN, infinities, 1e300); truncating such a value straight into an
// integer is undefined, so every conversion goes through here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace numora::math {

// The largest element count of one object (the data extension's limit).
inline constexpr int64_t kMaxElementCount = (int64_t{1} << 31) - 1;

// x truncated toward zero, when the result lies in [lowest, highest];
// nothing for NaN, infinities and anything outside.
std::optional<int64_t> TruncateChecked(double x, int64_t lowest, int64_t highest);

// An index into a dimension of `size` elements: x truncated toward zero and
// lying in 0 .. size - 1.
std::optional<int64_t> IndexInRange(double x, int64_t size);

// The product of the sizes, each at least 0, while it stays at or below
// `cap`; nothing when a size is negative or the product exceeds the cap.
std::optional<int64_t> ElementCount(std::span<const int32_t> sizes, int64_t cap = kMaxElementCount);
std::optional<int64_t> ElementCount(std::span<const int64_t> sizes, int64_t cap = kMaxElementCount);

}  // namespace numora::math
