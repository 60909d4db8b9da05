// A sum that carries the rounding error of every addition (Neumaier), so a
// sum whose terms cancel, or of many values far from 0, keeps the digits its
// result holds. Plain C++.
#pragma once

#include <cmath>

namespace numora {

class CompensatedSum {
 public:
  void Add(long double v) {
    const long double t = sum_ + v;
    carry_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
    sum_ = t;
  }
  long double Value() const { return sum_ + carry_; }

 private:
  long double sum_ = 0, carry_ = 0;
};

}  // namespace numora
