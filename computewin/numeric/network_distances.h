// Shortest distances on a network whose links count both ways, from one base
// node or from every node in turn. Plain C++ over the shared array types;
// the caller sizes every array for nodes 1 .. n.
#pragma once

#include <vector>

#include "computewin/numeric/arc_lists.h"
#include "core/numeric/arrays.h"

namespace numora {

// Distance marker of a node that cannot be reached.
inline constexpr double kUnreachableDistance = 1e38;

// The distances over the arcs of positive length from any base node. Each
// distance is the smallest sum, added up from the base in 64 bits, over the
// routes to the node (what relaxing every arc until nothing changes gives),
// found nearest node first in time that grows with the arcs.
class NetworkDistances {
 public:
  // `arcs` sorted by tail (DistinctArcs, MatrixArcs); for an undirected
  // network both directions of every link.
  NetworkDistances(int n, const std::vector<NetworkArc<double>>& arcs);

  // dist[1..n] := the distances from base as 32-bit reals (1e38 for a node
  // that cannot be reached).
  void From(int base, arraysd& dist);

 private:
  int n_;
  ArcLists<double> out_;
  std::vector<double> d_;
  std::vector<char> done_;
  std::vector<std::pair<double, int>> heap_;
};

// The matrix form: the arcs W[j][i] > 0 from j into i.
void BaseNodeDistances(int n, int base, arrays& W, arraysd& dist);

}  // namespace numora
