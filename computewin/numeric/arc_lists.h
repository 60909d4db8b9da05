// A network of nodes 1 .. n kept as lists of arcs rather than as a square
// matrix, so that its routines cost time and memory in proportion to the
// arcs: the distinct arcs of a list of rows, and the arcs out of (or into)
// every node.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/numeric/arrays.h"

namespace numora {

template <class Value>
struct NetworkArc {
  int tail = 0, head = 0;
  Value value{};
};

// The arcs that a matrix filled row by row would hold: element [tail][head]
// := the row's value, a later row of the same pair overwriting an earlier
// one, and for an undirected network also [head][tail] := that value. Rows
// with a node below 1 join nothing. Sorted by tail, then head.
template <class Value>
std::vector<NetworkArc<Value>> DistinctArcs(const std::vector<NetworkArc<Value>>& rows, bool undirected) {
  struct Keyed {
    int tail, head;
    std::size_t row;
    Value value;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(rows.size() * (undirected ? 2 : 1));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const NetworkArc<Value>& a = rows[r];
    if (a.tail < 1 || a.head < 1) continue;
    keyed.push_back({a.tail, a.head, r, a.value});
    if (undirected && a.tail != a.head) keyed.push_back({a.head, a.tail, r, a.value});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
    if (x.tail != y.tail) return x.tail < y.tail;
    if (x.head != y.head) return x.head < y.head;
    return x.row < y.row;
  });
  std::vector<NetworkArc<Value>> arcs;
  arcs.reserve(keyed.size());
  for (std::size_t k = 0; k < keyed.size(); ++k) {
    const bool last_of_pair =
        k + 1 == keyed.size() || keyed[k + 1].tail != keyed[k].tail || keyed[k + 1].head != keyed[k].head;
    if (last_of_pair) arcs.push_back({keyed[k].tail, keyed[k].head, keyed[k].value});
  }
  return arcs;
}

// The non-zero elements [1..n][1..n] of a matrix as arcs, sorted by tail,
// then head.
template <class Value>
std::vector<NetworkArc<Value>> MatrixArcs(int n, const DynMatrix<Value>& m) {
  std::vector<NetworkArc<Value>> arcs;
  for (int i = 1; i <= n; ++i) {
    const Value* row = m[i];
    for (int j = 1; j <= n; ++j)
      if (row[j] != Value{}) arcs.push_back({i, j, row[j]});
  }
  return arcs;
}

// The arcs of each node 1 .. n, grouped by the node and in the order given
// within a node: node(k) and value(k) for k in [begin(i), end(i)).
template <class Value>
class ArcLists {
 public:
  enum class Side { kOut, kIn };

  // The arcs of `arcs` that `keep` accepts, grouped by their tail (kOut) or
  // their head (kIn); each entry names the node at the other end. Sorted
  // arcs give each node its neighbours in ascending order.
  template <class Keep>
  ArcLists(int n, const std::vector<NetworkArc<Value>>& arcs, Side side, Keep keep) : start_(n + 2, 0) {
    auto owner = [side](const NetworkArc<Value>& a) { return side == Side::kOut ? a.tail : a.head; };
    for (const NetworkArc<Value>& a : arcs)
      if (keep(a)) ++start_[owner(a) + 1];
    for (int i = 1; i <= n + 1; ++i) start_[i] += start_[i - 1];
    node_.resize(start_[n + 1]);
    value_.resize(start_[n + 1]);
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    if (side == Side::kOut) {
      for (const NetworkArc<Value>& a : arcs) {
        if (!keep(a)) continue;
        const int k = fill[a.tail]++;
        node_[k] = a.head;
        value_[k] = a.value;
      }
    } else {
      // Heads collected in the order of the tails, which the arcs are sorted by.
      for (const NetworkArc<Value>& a : arcs) {
        if (!keep(a)) continue;
        const int k = fill[a.head]++;
        node_[k] = a.tail;
        value_[k] = a.value;
      }
    }
  }

  int begin(int i) const { return start_[i]; }
  int end(int i) const { return start_[i + 1]; }
  int degree(int i) const { return start_[i + 1] - start_[i]; }
  int node(int k) const { return node_[k]; }
  Value value(int k) const { return value_[k]; }

 private:
  std::vector<int> start_;
  std::vector<int> node_;
  std::vector<Value> value_;
};

}  // namespace numora
