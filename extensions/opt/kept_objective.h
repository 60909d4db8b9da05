// The objective of a refinement that keeps to the ranges and the constraint
// the user gave: a point outside the ranges is evaluated where it is moved to
// the nearest point inside them (f is never evaluated outside), and a point
// the constraint function does not admit has the largest double as its
// value, above any of f's, so that a simplex never settles there. A result
// of the refinement is moved inside the ranges the same way (Clamp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "extensions/opt/nelder_mead.h"

namespace numora::qnopt {

class KeptObjective : public Objective {
 public:
  // The ranges, f and the constraint (null: every point admitted) must
  // outlive the objective.
  KeptObjective(Objective& f, int32_t n, const std::vector<double>& lower, const std::vector<double>& upper,
                Objective* admissible)
      : f_(f), n_(n), lower_(lower), upper_(upper), admissible_(admissible), scratch_(n + 1) {}

  static constexpr double kBarrier = std::numeric_limits<double>::max();

  double Evaluate(double* x) override {
    Clamp(x);
    if (admissible_) {
      std::copy(x, x + n_, scratch_.begin());
      if (admissible_->Evaluate(scratch_.data()) == 0) return kBarrier;
    }
    return f_.Evaluate(x);
  }

  bool Stopped() override { return f_.Stopped() || (admissible_ && admissible_->Stopped()); }

  // Moves x (n values) to the nearest point inside the ranges; NaN stays NaN.
  void Clamp(double* x) const {
    for (int32_t j = 0; j < n_; ++j) {
      if (x[j] < lower_[j]) x[j] = lower_[j];
      if (x[j] > upper_[j]) x[j] = upper_[j];
    }
  }

 private:
  Objective& f_;
  int32_t n_;
  const std::vector<double>& lower_;
  const std::vector<double>& upper_;
  Objective* admissible_;
  std::vector<double> scratch_;
};

}  // namespace numora::qnopt
