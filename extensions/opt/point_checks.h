// What the searches ask of a point: the objective's value, whether the
// constraint function admits it, and whether it lies within the ranges. The
// functions are evaluated on a copy of the point (a script function may
// write into its arguments), with one slot to spare past the n values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "extensions/opt/nelder_mead.h"
#include "extensions/opt/search_ranges.h"

namespace numora::qnopt {

class PointChecks {
 public:
  // Without ranges (null) every point is inside them; without a constraint
  // function every point is admissible. The ranges and functions must
  // outlive the checks.
  PointChecks(Objective& f, int32_t n, const std::vector<double>* lower, const std::vector<double>* upper,
              Objective* admissible)
      : f_(f), n_(n), lower_(lower), upper_(upper), admissible_(admissible), scratch_(n + 1) {}
  // The checks of a search constrained by `c`, or of an unconstrained one.
  PointChecks(Objective& f, int32_t n, const SearchConstraint* c)
      : PointChecks(f, n, c ? &c->lower : nullptr, c ? &c->upper : nullptr, c ? c->admissible : nullptr) {}

  double Value(const double* x) {
    std::copy(x, x + n_, scratch_.begin());
    return f_.Evaluate(scratch_.data());
  }

  bool Admissible(const double* x) {
    if (!admissible_) return true;
    std::copy(x, x + n_, scratch_.begin());
    return admissible_->Evaluate(scratch_.data()) != 0;
  }

  bool InsideRanges(const double* x) const { return !lower_ || qnopt::InsideRanges(x, n_, *lower_, *upper_); }

 private:
  Objective& f_;
  int32_t n_;
  const std::vector<double>* lower_;
  const std::vector<double>* upper_;
  Objective* admissible_;
  std::vector<double> scratch_;
};

}  // namespace numora::qnopt
