// Routines on a network given as a 1-based adjacency matrix: element [s][e]
// holds the value of the arc from s to e, and element [0][0] receives the
// routine's total. Plain C++ over the shared array types; the caller sizes
// every array for nodes 1 .. n.
#pragma once

#include <cstdint>

#include "core/numeric/arrays.h"

namespace numora {

// Markers of an undetermined time or length.
inline constexpr long double kNetworkInfinity = 3e100L;
inline constexpr long double kNetworkDetermined = 1e100L;

// Earliest event times E[1..n] of an activity network whose durations are
// the arcs above 1e-11; A[0][0] := E[n] (-3e100 when node n is unreachable).
void PertForwardPass(int n, arrayss& A, arraydd& E);

// Latest event times L[1..n], counted back from the project length in
// A[0][0]; A[0][0] := L[n]. A node with no way to node n keeps 3e100.
void PertBackwardPass(int n, arrayss& A, arraydd& L);

// The value FormatResult(p, x) prints.
long double RoundResult(std::int32_t p, long double x);

// Prim's tree from node 1 over the edges with |length| > 1e-8: T[i][j] = 1
// for every tree edge (i already in the tree); W[1..n][1..n] is cleared and
// W[0][0] := the total length. Of equal candidates the last in scan order wins.
void MinSpanningTree(int n, arrays& W, arrayid& T);

// The shortest (arcs above 1e-9) and the longest (arcs above 1e-6) path from
// node 1 to node n: W[0][0] := its length (3e100 or -3e100 when node n is
// unreachable), onPath[i] = 1 for its nodes and T[i][j] = 1 for its arcs.
// Predecessors are sought among smaller node numbers only; nothing is marked
// when node n is unreachable.
void ShortestPathDirected(int n, arrays& W, arrayi& onPath, arrayid& T);
void LongestPathDirected(int n, arrays& W, arrayi& onPath, arrayid& T);

}  // namespace numora
