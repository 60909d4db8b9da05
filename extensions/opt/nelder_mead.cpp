#include "extensions/opt/nelder_mead.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace numora::qnopt {

NelderMead::NelderMead(int32_t n) : n_(std::max(n, 1)) {
  const std::size_t size = (static_cast<std::size_t>(n_) + 7) * n_ + 2;
  if (size > memory_.max_size()) throw std::bad_alloc();
  memory_.assign(size, 0.0);
  double* p = memory_.data();
  x_ = p;
  p += static_cast<std::size_t>(n_ + 1) * n_;
  values_ = p;
  p += n_ + 1;
  centroid_ = p;
  p += n_;
  reflected_ = p;
  p += n_;
  trial_ = p;
  p += n_;
  scratch_ = p;
  p += n_;
  result_ = p;
}

void NelderMead::SetRegular(double step) {
  const double n = n_;
  const double r = std::sqrt(n + 1);
  // 1.414 stands for the square root of 2, as the classic recipe has it.
  const double p = (r + n - 1) * step / (1.414 * n);
  const double q = (r - 1) * step / (1.414 * n);
  for (int32_t j = 0; j < n_; ++j) {
    SetCoordinate(0, j, 0.0);
    for (int32_t i = 1; i <= n_; ++i) SetCoordinate(i, j, i == j + 1 ? p : q);
  }
}

void NelderMead::SetAroundStart(const double* start, double factor) {
  for (int32_t j = 0; j < n_; ++j)
    for (int32_t i = 0; i <= n_; ++i) SetCoordinate(i, j, i == j + 1 ? start[j] * factor : start[j]);
}

double NelderMead::EvaluateAt(Objective& f, const double* point) {
  std::copy(point, point + n_, scratch_);
  return f.Evaluate(scratch_);
}

void NelderMead::EvaluateVertex(Objective& f, int32_t i) {
  for (int32_t j = 0; j < n_; ++j) scratch_[j] = Coordinate(i, j);
  values_[i] = f.Evaluate(scratch_);
}

void NelderMead::Replace(int32_t h, const double* point, double value) {
  for (int32_t j = 0; j < n_; ++j) SetCoordinate(h, j, point[j]);
  values_[h] = value;
}

double NelderMead::Variance() const {
  // The sum of squares less (n + 1) times the squared mean, divided by n,
  // taken as squared deviations from the mean: the one-pass form cancels
  // for values far from zero and may even go negative, which ended the
  // search long before the vertex values agreed.
  double sum = 0;
  for (int32_t i = 0; i <= n_; ++i) sum += values_[i];
  const double mean = sum / (n_ + 1);
  double squares = 0;
  for (int32_t i = 0; i <= n_; ++i) squares += (values_[i] - mean) * (values_[i] - mean);
  return squares / n_;
}

int32_t NelderMead::Best() const {
  int32_t l = 0;
  for (int32_t i = 1; i <= n_; ++i)
    if (values_[i] < values_[l]) l = i;
  return l;
}

int64_t NelderMead::Minimise(Objective& f, const SimplexSettings& s) {
  for (int32_t i = 0; i <= n_; ++i) EvaluateVertex(f, i);
  return Iterate(f, s);
}

int64_t NelderMead::Iterate(Objective& f, const SimplexSettings& s) {
  int64_t iterations = 0;
  bool first = true;
  double variance = 0;
  while (iterations < s.max_iterations && (first || variance > s.eps) && !f.Stopped()) {
    first = false;
    ++iterations;

    // Worst, best and second worst: the first vertex of each kind.
    int32_t h = 0;
    int32_t l = 0;
    for (int32_t i = 1; i <= n_; ++i) {
      if (values_[i] > values_[h]) h = i;
      if (values_[i] < values_[l]) l = i;
    }
    int32_t g = h == 0 ? 1 : 0;
    for (int32_t i = g + 1; i <= n_; ++i)
      if (i != h && values_[i] > values_[g]) g = i;

    for (int32_t j = 0; j < n_; ++j) {
      double sum = 0;
      for (int32_t i = 0; i <= n_; ++i)
        if (i != h) sum += Coordinate(i, j);
      centroid_[j] = sum / n_;
      reflected_[j] = 2 * centroid_[j] - Coordinate(h, j);
    }
    const double fr = EvaluateAt(f, reflected_);
    // A stop during an evaluation leaves the simplex as it stood: a value
    // obtained then is no value of f.
    if (f.Stopped()) return iterations;

    if (fr < values_[l]) {
      for (int32_t j = 0; j < n_; ++j) trial_[j] = (1 + s.expand) * reflected_[j] - s.expand * centroid_[j];
      const double fe = EvaluateAt(f, trial_);
      if (f.Stopped()) return iterations;
      if (fe < values_[l])
        Replace(h, trial_, fe);
      else
        Replace(h, reflected_, fr);
    } else if (fr <= values_[g]) {
      Replace(h, reflected_, fr);
    } else {
      if (fr <= values_[h]) Replace(h, reflected_, fr);
      for (int32_t j = 0; j < n_; ++j)
        trial_[j] = (1 - s.contract) * centroid_[j] + s.contract * Coordinate(h, j);
      const double fk = EvaluateAt(f, trial_);
      if (f.Stopped()) return iterations;
      if (fk <= values_[h]) {
        Replace(h, trial_, fk);
      } else {
        for (int32_t i = 0; i <= n_; ++i) {
          for (int32_t j = 0; j < n_; ++j) SetCoordinate(i, j, (Coordinate(i, j) + Coordinate(l, j)) / 2);
          EvaluateVertex(f, i);
          if (f.Stopped()) return iterations;
        }
      }
    }
    variance = Variance();
  }
  return iterations;
}

void NelderMead::EvaluateCentroid(Objective& f) {
  for (int32_t j = 0; j < n_; ++j) {
    double sum = 0;
    for (int32_t i = 0; i <= n_; ++i) sum += Coordinate(i, j);
    result_[j] = sum / (n_ + 1);
  }
  result_[n_] = EvaluateAt(f, result_);
}

}  // namespace numora::qnopt
