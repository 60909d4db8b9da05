// Distances on an undirected network given as a symmetric 1-based adjacency
// matrix (element [i][j] the length of the link between i and j), and the
// shortest round trip through every node found stage by stage. Plain C++
// over the shared array types; the caller sizes every array for nodes 1 .. n.
#pragma once

#include "core/numeric/arrays.h"

namespace numora {

// Distance marker of a node that cannot be reached.
inline constexpr double kUnreachableDistance = 1e38;

// Bellman-Ford from `base` over the arcs W[j][i] > 0: dist[1..n] := the
// shortest distances (1e38 for a node that cannot be reached).
void BaseNodeDistances(int n, int base, arrays& W, arraysd& dist);

// The cheapest tour from node 1 through every node and back that a stage-wise
// extension of paths from node 1 reaches (not an exhaustive optimum), over
// the links above 1e-9. Returns its length (1e38 or more when no tour
// closes); route[1..n] holds the nodes in visiting order and route[n + 1] = 1.
// route needs n + 2 elements.
long double TravelRoute(int n, arrays& W, arrayi& route);

}  // namespace numora
