#include "computewin/numeric/network_distances.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace numora {

NetworkDistances::NetworkDistances(int n, const std::vector<NetworkArc<double>>& arcs)
    : n_(n),
      out_(n, arcs, ArcLists<double>::Side::kOut, [](const NetworkArc<double>& a) { return a.value > 0; }),
      d_(n + 1),
      passed_(n + 1),
      buckets_(8 * static_cast<std::size_t>(n) + 65) {
  // Buckets half as wide as the middle arc: few nodes share one, and an arc
  // leads at most a few buckets on.
  std::vector<double> lengths;
  for (const NetworkArc<double>& a : arcs)
    if (a.value > 0) lengths.push_back(a.value);
  if (!lengths.empty()) {
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    width_ = lengths[lengths.size() / 2] / 2;
  }
}

std::size_t NetworkDistances::BucketOf(double d) const {
  const double b = d / width_;
  const std::size_t last = buckets_.size() - 1;
  return b < static_cast<double>(last) ? static_cast<std::size_t>(b) : last;
}

// Passes distances on until none goes down any more: then every distance is
// the smallest sum over the routes to its node, whatever the order (with
// lengths above 0 a rounded sum never falls below its parts, and rounding
// keeps the order of sums). False when nodes were passed on again too often.
bool NetworkDistances::Bucketed(int base) {
  std::fill(d_.begin(), d_.end(), kUnreachableDistance);
  std::fill(passed_.begin(), passed_.end(), -1.0);
  d_[base] = 0;
  buckets_[0].push_back({0.0, base});
  std::size_t highest = 0;
  int again = 0;
  for (std::size_t b = 0; b <= highest; ++b) {
    std::vector<Queued>& bucket = buckets_[b];
    while (!bucket.empty()) {
      const Queued q = bucket.back();
      bucket.pop_back();
      const int u = q.node;
      // Entries left behind by a nearer way to the node are passed over.
      if (q.d != d_[u] || passed_[u] == q.d) continue;
      if (passed_[u] >= 0 && ++again > 2 * n_ + 64) {
        for (std::size_t c = b; c <= highest; ++c) buckets_[c].clear();
        return false;
      }
      passed_[u] = q.d;
      for (int k = out_.begin(u); k < out_.end(u); ++k) {
        const int v = out_.node(k);
        const double through = q.d + out_.value(k);
        if (through < d_[v]) {
          d_[v] = through;
          const std::size_t to = BucketOf(through);  // never below b
          buckets_[to].push_back({through, v});
          highest = std::max(highest, to);
        }
      }
    }
  }
  return true;
}

// Dijkstra through one heap: every node passes its distance on once.
void NetworkDistances::Nearest(int base) {
  std::fill(d_.begin(), d_.end(), kUnreachableDistance);
  std::fill(passed_.begin(), passed_.end(), -1.0);
  d_[base] = 0;
  heap_.assign(1, {0.0, base});
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end());
    const Queued q = heap_.back();
    heap_.pop_back();
    const int u = q.node;
    if (q.d != d_[u] || passed_[u] >= 0) continue;
    passed_[u] = q.d;
    for (int k = out_.begin(u); k < out_.end(u); ++k) {
      const int v = out_.node(k);
      const double through = q.d + out_.value(k);
      if (through < d_[v]) {
        d_[v] = through;
        heap_.push_back({through, v});
        std::push_heap(heap_.begin(), heap_.end());
      }
    }
  }
}

void NetworkDistances::From(int base, arraysd& dist) {
  if (!Bucketed(base)) Nearest(base);
  for (int i = 1; i <= n_; ++i) dist[i] = static_cast<float>(d_[i]);
}

void DistanceSumsFromEveryNode(int n, const std::vector<NetworkArc<double>>& arcs, arraysd& sums) {
  std::atomic<int> next_base{1};
  auto work = [&] {
    NetworkDistances distances(n, arcs);
    arraysd dist(n + 1);
    for (int k = next_base++; k <= n; k = next_base++) {
      distances.From(k, dist);
      double sum = 0;
      for (int i = 1; i <= n; ++i) sum += dist[i];
      sums[k] = static_cast<float>(std::min(sum, kUnreachableDistance));
    }
  };
  // A few hundred bases are not worth a second core.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int helpers = std::min({cores, 8, n / 256 + 1}) - 1;
  std::vector<std::thread> threads;
  for (int t = 0; t < helpers; ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the bases left over are worked out here
    }
  }
  work();
  for (std::thread& t : threads) t.join();
}

void BaseNodeDistances(int n, int base, arrays& W, arraysd& dist) {
  NetworkDistances(n, MatrixArcs(n, W)).From(base, dist);
}

}  // namespace numora
