// The network as the commands hold it: the arcs of the grid's rows, and the
// arc lists and adjacency matrices made from them.
#pragma once

#include <vector>

#include "computewin/numeric/arc_lists.h"
#include "core/numeric/arrays.h"

namespace numora {

// The arcs typed into the grid: rows 1 .. R, node numbers and values.
template <class Value>
struct ArcList {
  int rows = 0;
  int nodes = 0;  // the largest node number
  arrayi start, end;
  std::vector<Value> value;
};

// The rows as arcs, in row order, values converted to `Out`.
template <class Out, class Value>
std::vector<NetworkArc<Out>> ArcRows(const ArcList<Value>& arcs) {
  std::vector<NetworkArc<Out>> rows(arcs.rows);
  for (int r = 1; r <= arcs.rows; ++r)
    rows[r - 1] = {arcs.start[r], arcs.end[r], static_cast<Out>(arcs.value[r])};
  return rows;
}

// Element [s][e] := the arc's value (and [e][s] for an undirected network); a
// later row with the same pair overwrites, a row with a node 0 joins nothing.
template <class Matrix, class Value>
Matrix FillArcMatrix(const ArcList<Value>& arcs, int size, bool undirected) {
  Matrix m(size, size);
  for (int r = 1; r <= arcs.rows; ++r) {
    const int s = arcs.start[r], e = arcs.end[r];
    if (s == 0 || e == 0) continue;
    m[s][e] = arcs.value[r];
    if (undirected) m[e][s] = m[s][e];
  }
  return m;
}

}  // namespace numora
