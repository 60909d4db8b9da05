// Allocation of whole units among projects by dynamic programming, and the
// knapsacks built on it. Plain C++ over the shared array types; every array
// is 1-based and sized by the caller.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// Whether an allocation of `units` units among `projects` projects is small
// enough to compute: its tables stay within a few million elements and its
// steps (units^2 / 2 per project) within a few seconds' work.
bool AllocationFits(double units, std::int64_t projects);

// Table[a][j] (a = 1..Units, j = 1..Projects) is the return of giving a units
// to project j; row 0 and rows beyond Units count as return 0. The amount to
// allocate is the integer part K of Table[0][0]. On return Table[0][0] holds
// the best total return and Alloc[j] the units given to project j. Of equal
// returns the larger share wins, the last project first. An amount below 1
// allocates nothing: Table[0][0] := 0 and Alloc[1..Projects] := 0.
void AllocateByDP(int Units, int Projects, arrays& Table, arrayi& Alloc);

// Bounded knapsack: item i weighs Weights[i] (at least 1), is available
// Counts[i] times and is worth Values[i]. Returns the best total value within
// the capacity; Weights[1..Items] are replaced by the copies chosen (never
// more than Counts[i]; an item worth nothing may show 0 copies where taking
// it would change nothing).
double KnapsackByDP(int Items, arrayi& Weights, arrayi& Counts, arrayd& Values, double Capacity);

// 0/1 knapsack: each item (weight at least 1) at most once. Returns the best
// total value; Weights[i] := 1 for a chosen item, 0 otherwise.
double KnapsackZeroOneByDP(int Items, arrayi& Weights, arrayd& Values, double Capacity);

}  // namespace numora
