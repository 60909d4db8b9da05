// Points spaced geometrically between two positive magnitudes u and v: u,
// u r, u r^2, ..., v with r = (v / u)^(1 / (k - 1)). They are computed in
// logarithms, so that ends whose quotient overflows (a range reaching 1e300
// beside a smallest magnitude of 1e-50) still give finite points in order;
// the first and the last point are the ends themselves.
#pragma once

#include <cmath>
#include <cstdint>

namespace numora::qnopt {

class GeometricSpacing {
 public:
  // k points (at least 1) from u to v, both positive and finite.
  GeometricSpacing(double u, double v, int64_t k)
      : u_(u),
        v_(v),
        last_(k - 1),
        log_u_(std::log(u)),
        step_(k > 1 && u != v ? (std::log(v) - std::log(u)) / static_cast<double>(k - 1) : 0) {}

  // Point i, 0 <= i < k.
  double operator()(int64_t i) const {
    if (i <= 0 || step_ == 0) return u_;
    if (i >= last_) return v_;
    return std::exp(log_u_ + step_ * static_cast<double>(i));
  }

 private:
  double u_;
  double v_;
  int64_t last_;
  double log_u_;
  double step_;
};

}  // namespace numora::qnopt
