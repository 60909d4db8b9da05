// The shortest round trip from node 1 through every node of an undirected
// network exactly once and back, over its links: exact up to
// kExactTourNodes nodes, found by a heuristic (and so not proven shortest)
// above. Plain C++ over the shared array types.
#pragma once

#include <vector>

#include "computewin/numeric/arc_lists.h"
#include "core/numeric/arrays.h"

namespace numora {

// Up to this many nodes every tour is weighed (dynamic programming over the
// sets of nodes visited).
inline constexpr int kExactTourNodes = 16;

enum class TourOutcome {
  kShortest,     // the shortest tour
  kApproximate,  // a tour the heuristic found; a shorter one may exist
  kNone,         // there is no tour
  kNotFound,     // the heuristic found none within its budget; there may be one
};

struct Tour {
  TourOutcome outcome = TourOutcome::kNone;
  // The sum of the tour's links in visiting order (80-bit).
  long double length = 0;
  // The nodes in visiting order from node 1 back to node 1 (n + 1 of them).
  std::vector<int> route;
};

// `links` holds both directions of every link (DistinctArcs of the rows,
// undirected); a link counts when its length is above 0. Nodes 1 .. n.
// Two nodes make the tour 1 - 2 - 1, one node the loop from node 1 to
// itself. There is provably no tour when the network falls apart, when a
// node has fewer than two links, when one node holds two parts together, or
// when the links every tour must take cannot make one.
// Of equal shortest tours the one whose paths from node 1 took, at each
// node, the last of equal costs, and of equal closing links the first.
Tour ShortestTour(int n, const std::vector<NetworkArc<double>>& links);

// The heuristic on its own, whatever the number of nodes. First the links
// every tour must take are taken (both links of a node with two, and so
// on), which may leave one tour (kShortest) or prove there is none (kNone);
// otherwise a tour is built by extending a path and rotating it where it is
// stuck, then shortened by exchanging two links (2-opt) and by moving runs
// of up to three nodes (Or-opt): kApproximate, or kNotFound when the budget
// ran out first.
Tour ApproximateTour(int n, const std::vector<NetworkArc<double>>& links);

// The matrix form: W[i][j] the length of the link between i and j (> 0).
// Returns the tour's length, or 1e38 when no tour was found; route[1..n + 1]
// receives it (needs n + 2 elements).
long double TravelRoute(int n, arrays& W, arrayi& route);

}  // namespace numora
