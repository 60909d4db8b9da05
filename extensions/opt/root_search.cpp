#include "extensions/opt/root_search.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "extensions/common/continued_fraction_root.h"
#include "extensions/common/run_error.h"

namespace numora::qnopt {

namespace {

// A continued-fraction run counts only when it stopped before its tenth pass.
constexpr int kLastPass = 10;

enum class Attempt { NotConverged, Known, New };

class Search {
 public:
  Search(const RootSearchSettings& settings, const RootFunction& f, RootList& roots)
      : settings_(settings), f_(f), roots_(roots), eps_(settings.accept.eps) {}

  void Run() {
    const double a = settings_.accept.lower;
    const double b = settings_.accept.upper;
    const double m = settings_.min0;
    const int64_t n = settings_.grid_points;
    if (a > 0) {
      Scan(1, a, b, n);
    } else if (b < 0) {
      Scan(-1, -b, -a, n);
    } else if (a == 0) {
      Try(0);
      if (b >= m) Scan(1, m, b, n);
    } else if (b == 0) {
      Try(0);
      if (-a >= m) Scan(-1, m, -a, n);
    } else {
      Try(0);
      Scan(1, m, b, n / 2);
      Scan(-1, m, -a, n / 2);
    }
  }

 private:
  bool Stopped() {
    if (!stopped_ && ext::RunErrorPending()) stopped_ = true;
    return stopped_;
  }

  // f, or nothing once the engine has stopped (its answers are meaningless then).
  std::optional<double> Value(double x) {
    if (Stopped()) return std::nullopt;
    const double y = f_(x);
    if (Stopped()) return std::nullopt;
    return y;
  }

  void Record(double x, double y) { roots_.Record(x, y); }

  // A continued-fraction run from t; a converged result is evaluated and recorded.
  Attempt Try(double t) {
    if (Stopped()) return Attempt::NotConverged;
    double x = t;
    const int pass =
        ext::ContinuedFractionRoot([this](double trial) { return f_(trial); }, x, eps_, kRootSearchZ);
    if (pass >= kLastPass) return Attempt::NotConverged;
    const std::optional<double> y = Value(x);
    if (!y) return Attempt::NotConverged;
    return roots_.Record(x, *y) ? Attempt::New : Attempt::Known;
  }

  // Bisection of a sign change between left (value yl) and right.
  std::optional<std::pair<double, double>> Bisect(double left, double yl, double right) {
    for (;;) {
      if (Stopped()) return std::nullopt;
      const double mid = (left + right) / 2;
      if (!std::isfinite(mid)) return std::nullopt;
      // The second test ends a bisection whose ends are neighbouring doubles,
      // which a tolerance below the double's precision would never reach.
      if (mid == 0 || std::fabs((right - left) / mid) < eps_ || mid == left || mid == right) {
        const std::optional<double> y = Value(mid);
        if (!y) return std::nullopt;
        return std::make_pair(mid, *y);
      }
      const std::optional<double> y = Value(mid);
      if (!y || !std::isfinite(*y)) return std::nullopt;
      if (std::fabs(*y) < eps_) return std::make_pair(mid, *y);
      if ((*y < 0) == (yl < 0)) {
        left = mid;
        yl = *y;
      } else {
        right = mid;
      }
    }
  }

  // Splits a grid interval at midpoints for as long as the runs from them
  // find new roots: left part first, then the right one.
  void Split(double left, double right) {
    std::vector<std::pair<double, double>> pending{{left, right}};
    while (!pending.empty()) {
      if (Stopped()) return;
      const auto [l, r] = pending.back();
      pending.pop_back();
      const double mid = (l + r) / 2;
      if (Try(mid) != Attempt::New) continue;
      pending.emplace_back(mid, r);
      pending.emplace_back(l, mid);
    }
  }

  // One side: sign s, magnitudes u to v on a geometric grid of k points.
  void Scan(double s, double u, double v, int64_t k) {
    if (Stopped()) return;
    if (u == v) {
      Try(s * u);
      return;
    }
    const double ratio = std::pow(v / u, 1.0 / static_cast<double>(k - 1));
    const auto grid = [&](int64_t i) {
      return s * (i == k - 1 ? v : u * std::pow(ratio, static_cast<double>(i)));
    };

    // Sign changes between neighbouring grid points.
    double x1 = grid(0);
    std::optional<double> y1 = Value(x1);
    if (!y1) return;
    for (int64_t i = 1; i < k; ++i) {
      const double x2 = grid(i);
      const std::optional<double> y2 = Value(x2);
      if (!y2) return;
      if (*y1 == 0) {
        Record(x1, *y1);
      } else if (*y2 == 0) {
        Record(x2, *y2);
      } else if (!std::isnan(*y1) && !std::isnan(*y2) && (*y1 < 0) != (*y2 < 0)) {
        if (const auto root = Bisect(x1, *y1, x2)) Record(root->first, root->second);
      }
      if (Stopped()) return;
      x1 = x2;
      y1 = y2;
    }

    // The first grid point from below and from above whose run converges.
    int64_t low = -1;
    for (int64_t i = 0; i < k && !Stopped(); ++i)
      if (Try(grid(i)) != Attempt::NotConverged) {
        low = i;
        break;
      }
    if (low < 0) return;
    int64_t high = -1;
    for (int64_t i = k - 1; i >= 0 && !Stopped(); --i)
      if (Try(grid(i)) != Attempt::NotConverged) {
        high = i;
        break;
      }

    for (int64_t i = low + 1; i <= high && !Stopped(); ++i) Split(grid(i - 1), grid(i));
  }

  const RootSearchSettings& settings_;
  const RootFunction& f_;
  RootList& roots_;
  const double eps_;
  bool stopped_ = false;
};

}  // namespace

void SearchRoots(const RootSearchSettings& settings, const RootFunction& f, RootList& roots) {
  Search(settings, f, roots).Run();
}

}  // namespace numora::qnopt
