// Routines on a directed network (undirected for the spanning tree): the
// project schedule, the minimum spanning tree and the shortest and longest
// one-way paths. Each works on the network's arcs, in time and memory that
// grow with the nodes plus the arcs; the matrix forms take a 1-based
// adjacency matrix (element [s][e] the value of the arc from s to e) and put
// the routine's total in element [0][0]. Plain C++ over the shared array
// types; the caller sizes every array for nodes 1 .. n.
#pragma once

#include <cstdint>
#include <vector>

#include "computewin/numeric/arc_lists.h"
#include "core/numeric/arrays.h"

namespace numora {

// Markers of an undetermined time or length.
inline constexpr long double kNetworkInfinity = 3e100L;
inline constexpr long double kNetworkDetermined = 1e100L;

// --- Project schedule (arcs above 0 are activities) -------------------------

// Earliest event times E[1..n]: the longest way from node 1, -3e100 for a
// node that node 1 does not reach. Returns false when the activities reached
// from node 1 close a loop: the nodes on it and after it get +3e100.
bool PertEarliest(int n, const std::vector<NetworkArc<long double>>& arcs, arraydd& E);

// Latest event times L[1..n] counted back from `length` at node n: +3e100
// for a node with no way to node n (and for every node when `length` is not
// below 1e100). Returns false when the activities leading to node n close a
// loop: the nodes on it and before it get -3e100.
bool PertLatest(int n, const std::vector<NetworkArc<long double>>& arcs, long double length, arraydd& L);

// The matrix forms: A[0][0] := E[n], and A[0][0] := L[n] after the latest
// times counted back from the project length in A[0][0].
void PertForwardPass(int n, arrayss& A, arraydd& E);
void PertBackwardPass(int n, arrayss& A, arraydd& L);

// The value FormatResult(p, x) prints.
long double RoundResult(std::int32_t p, long double x);

// --- Minimum spanning tree ---------------------------------------------------

// Prim's tree from node 1 over the links with a nonzero length (negative
// lengths too) and length up to 3e38: parent[j] is the tree node i through
// which node j joined (0 for node 1 and for the nodes outside node 1's part),
// `total` the sum of the tree's lengths in the order they joined. Of equal
// candidates the one with the highest node in the tree wins, then the
// highest joining node (the last of a scan by tree node, then by node).
// `links` holds both directions of every link.
struct SpanningTree {
  double total = 0;
  std::vector<int> parent;  // [1..n]
};
SpanningTree MinimumSpanningTree(int n, const std::vector<NetworkArc<double>>& links);

// The matrix form: T[i][j] = 1 for every tree edge (i already in the tree);
// W[1..n][1..n] is cleared and W[0][0] := the total length.
void MinSpanningTree(int n, arrays& W, arrayid& T);

// --- One-way paths from node 1 to node n --------------------------------------

// The path's length (+3e100, or -3e100 for the longest, when node n is not
// reached; +3e100 when a loop reached from node 1 leads to node n on the
// longest) and its nodes from 1 to n (none when the length is undetermined).
// Among routes of the same length the walk back from node n prefers, at
// each node, the highest lower-numbered predecessor, then the highest
// higher-numbered one.
struct OneWayPath {
  double length = 0;
  std::vector<int> nodes;
};

// The shortest and the longest path over the arcs of positive length.
OneWayPath ShortestOneWayPath(int n, const std::vector<NetworkArc<double>>& arcs);
OneWayPath LongestOneWayPath(int n, const std::vector<NetworkArc<double>>& arcs);

// The matrix forms: W[0][0] := the length, onPath[i] = 1 for the path's
// nodes and T[i][j] = 1 for its arcs (nothing marked when undetermined).
void ShortestPathDirected(int n, arrays& W, arrayi& onPath, arrayid& T);
void LongestPathDirected(int n, arrays& W, arrayi& onPath, arrayid& T);

}  // namespace numora
