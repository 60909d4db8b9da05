// Maximum flow from node 1 to node n of an undirected capacity network (a
// symmetric 1-based matrix, element [i][j] the capacity of the link between i
// and j) by augmenting paths found depth first in the residual network: a
// path uses up capacity in its own direction and offers it back in the other,
// so every rule for choosing the next node ends with the maximum flow. Plain
// C++ over the shared array types; C is consumed (it ends as the residual
// capacities).
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// The searches stop after this many augmenting paths (depth-first search can
// need very many on unlucky networks); result[0] then holds the flow found
// so far, which may fall short of the maximum.
inline constexpr int kMaxAugmentingPaths = 100000;

// result[0] := the flow found. Next node: the first admissible in ascending order.
void MaxFlowFirst(int n, arrays& C, arraysd& result, int max_paths = kMaxAugmentingPaths);
// Next node: the one with the largest capacity (the first of equal maxima).
void MaxFlowLargest(int n, arrays& C, arraysd& result, int max_paths = kMaxAugmentingPaths);
// Next node: the one with the smallest capacity (the first of equal minima).
void MaxFlowSmallest(int n, arrays& C, arraysd& result, int max_paths = kMaxAugmentingPaths);

}  // namespace numora
