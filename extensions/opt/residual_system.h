// A system of k equations in k unknowns, seen through its residuals, and the
// root-mean-square residual R(x) = sqrt((r_1^2 + ... + r_k^2) / k) that the
// system search minimises.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "extensions/opt/nelder_mead.h"

namespace numora::qnopt {

class ResidualSystem {
 public:
  virtual ~ResidualSystem() = default;
  // The k residuals at x (k values) into r.
  virtual void Residuals(const double* x, double* r) = 0;
  // True when the search should stop (polled between evaluations).
  virtual bool Stopped() { return false; }
};

inline double RootMeanSquare(const double* r, int32_t k) {
  double sum = 0;
  for (int32_t i = 0; i < k; ++i) sum += r[i] * r[i];
  return std::sqrt(sum / k);
}

// R(x) as an objective of the simplex.
class ResidualMeasure : public Objective {
 public:
  ResidualMeasure(ResidualSystem& system, int32_t k) : system_(system), k_(k), r_(k) {}
  double Evaluate(double* x) override {
    system_.Residuals(x, r_.data());
    return RootMeanSquare(r_.data(), k_);
  }
  bool Stopped() override { return system_.Stopped(); }

 private:
  ResidualSystem& system_;
  int32_t k_;
  std::vector<double> r_;
};

}  // namespace numora::qnopt
