#include "computewin/numeric/network_distances.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace numora {

NetworkDistances::NetworkDistances(int n, const std::vector<NetworkArc<double>>& arcs)
    : n_(n),
      out_(n, arcs, ArcLists<double>::Side::kOut, [](const NetworkArc<double>& a) { return a.value > 0; }),
      d_(n + 1),
      done_(n + 1) {}

void NetworkDistances::From(int base, arraysd& dist) {
  // Dijkstra: with lengths above 0 a rounded sum never falls below its
  // parts, and rounding keeps the order of sums, so the nearest node first
  // reaches the same smallest sums as relaxing every arc over and over.
  std::fill(d_.begin(), d_.end(), kUnreachableDistance);
  std::fill(done_.begin(), done_.end(), 0);
  const auto later = std::greater<std::pair<double, int>>();
  heap_.clear();
  d_[base] = 0;
  heap_.emplace_back(0.0, base);
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    const int u = heap_.back().second;
    heap_.pop_back();
    if (done_[u]) continue;
    done_[u] = 1;
    const double du = d_[u];
    for (int k = out_.begin(u); k < out_.end(u); ++k) {
      const int v = out_.node(k);
      const double through = du + out_.value(k);
      if (through < d_[v]) {
        d_[v] = through;
        heap_.emplace_back(through, v);
        std::push_heap(heap_.begin(), heap_.end(), later);
      }
    }
  }
  for (int i = 1; i <= n_; ++i) dist[i] = static_cast<float>(d_[i]);
}

void BaseNodeDistances(int n, int base, arrays& W, arraysd& dist) {
  NetworkDistances(n, MatrixArcs(n, W)).From(base, dist);
}

}  // namespace numora
