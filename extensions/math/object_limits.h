// How large a math object may be. Scripts can ask for arrays of up to
// 2^31 - 1 elements per size, and products of sizes far beyond that; an
// object is only made when it stays within a fixed cap of elements and, when
// large, within the memory the system has available, so that a script
// cannot take the machine's memory (and the program with it) down. Refused
// objects are the functions' "not created" cases.
#pragma once

#include <cstdint>
#include <optional>

namespace numora::math {

// The most reals one object may hold: 2^27, a gigabyte.
inline constexpr int64_t kMaxObjectElements = int64_t{1} << 27;

// Objects up to this many bytes are made without asking for the memory
// available.
inline constexpr uint64_t kSmallObjectBytes = uint64_t{64} << 20;

// Whether an object of `count` reals may be made: at most
// kMaxObjectElements, and, above kSmallObjectBytes, at most half of
// `available` bytes (no limit of that kind when it is unknown).
bool ObjectFits(int64_t count, std::optional<uint64_t> available);

// The memory the system has available now ("MemAvailable" of
// /proc/meminfo), nothing when it cannot be read.
std::optional<uint64_t> AvailableMemory();

// ObjectFits with the memory available now, asked only for a large object.
bool ObjectFitsNow(int64_t count);

}  // namespace numora::math
