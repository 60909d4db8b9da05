// Shortest distances on a network whose links count both ways, from one base
// node or from every node in turn. Plain C++ over the shared array types;
// the caller sizes every array for nodes 1 .. n.
#pragma once

#include <cstddef>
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
  // The nodes whose distance went down and whose arcs wait to be passed on:
  // bucket b holds those at a distance in [b width_, (b + 1) width_), the
  // last bucket all beyond, and the buckets are walked through one after the
  // other. Within a bucket a node may pass on a distance that goes down
  // again; when that happens too often the search starts over, nearest node
  // first through one heap (Nearest).
  struct Queued {
    double d;
    int node;
    bool operator<(const Queued& o) const { return d > o.d; }  // nearest on top
  };
  std::size_t BucketOf(double d) const;
  bool Bucketed(int base);
  void Nearest(int base);

  int n_;
  ArcLists<double> out_;
  double width_ = 1;
  std::vector<double> d_, passed_;
  std::vector<std::vector<Queued>> buckets_;
  std::vector<Queued> heap_;
};

// What facility location weighs: sums[k] := the sum over i = 1..n of the
// distances from base node k (each as a 32-bit real), added up in 64 bits,
// 1e38 when not below 1e38, stored as a 32-bit real; for k = 1..n. The bases
// are shared out among the processor's cores; every sum comes out the same
// whichever core worked it out.
void DistanceSumsFromEveryNode(int n, const std::vector<NetworkArc<double>>& arcs, arraysd& sums);

// The matrix form: the arcs W[j][i] > 0 from j into i.
void BaseNodeDistances(int n, int base, arrays& W, arraysd& dist);

}  // namespace numora
