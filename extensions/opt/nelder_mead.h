// Nelder-Mead simplex minimisation of a function of n variables: a simplex of
// n + 1 vertices is reflected, expanded, contracted and shrunk until the
// variance of its vertex values is no longer above a threshold, the iteration
// budget is used up or the objective asks to stop. All work memory,
// (n + 7) n + 2 reals, is taken once when the simplex is made.
#pragma once

#include <cstdint>
#include <vector>

namespace numora::qnopt {

class Objective {
 public:
  virtual ~Objective() = default;
  // The value at x (n reals). x is a scratch copy of the point: the function
  // may change it without harm.
  virtual double Evaluate(double* x) = 0;
  // Polled before every iteration and after every evaluation; true ends the
  // search, and a value obtained when it turned true is not used.
  virtual bool Stopped() { return false; }
};

struct SimplexSettings {
  int64_t max_iterations = 1000;
  double eps = 1e-100;    // threshold on the variance of the vertex values
  double expand = 1.6;    // expansion coefficient
  double contract = 0.5;  // contraction coefficient
};

class NelderMead {
 public:
  // Throws std::bad_alloc when the work memory cannot be had.
  explicit NelderMead(int32_t n);

  int32_t Dimension() const { return n_; }

  // The regular simplex of edge `step` with vertex 0 at the origin: vertex i
  // has coordinate i equal to p and the others equal to q.
  void SetRegular(double step);
  // Vertex 0 at `start`; vertex i is `start` with coordinate i multiplied by
  // `factor`.
  void SetAroundStart(const double* start, double factor);

  // Coordinate j (0-based) of vertex i (0..n).
  double Coordinate(int32_t i, int32_t j) const { return x_[Index(i, j)]; }
  void SetCoordinate(int32_t i, int32_t j, double v) { x_[Index(i, j)] = v; }
  double Value(int32_t i) const { return values_[i]; }
  void SetValue(int32_t i, double v) { values_[i] = v; }
  // The vertex with the lowest value (the first of equals).
  int32_t Best() const;

  // Evaluates every vertex, then iterates; returns the number of iterations.
  int64_t Minimise(Objective& f, const SimplexSettings& settings);
  // Iterates from the vertices and values as they stand (nothing is
  // evaluated first); returns the number of iterations.
  int64_t Iterate(Objective& f, const SimplexSettings& settings);

  // The variance of the vertex values (divided by n) as the stopping test
  // uses it.
  double Variance() const;

  // The centroid of all n + 1 vertices and the value there, kept in
  // Result() (n coordinates followed by the value).
  void EvaluateCentroid(Objective& f);
  const double* Result() const { return result_; }

 private:
  std::size_t Index(int32_t i, int32_t j) const {
    return static_cast<std::size_t>(j) * (n_ + 1) + i;  // coordinate by coordinate
  }
  double EvaluateAt(Objective& f, const double* point);
  void EvaluateVertex(Objective& f, int32_t i);
  void Replace(int32_t h, const double* point, double value);

  int32_t n_;
  std::vector<double> memory_;
  double* x_ = nullptr;       // (n + 1) n coordinates
  double* values_ = nullptr;  // n + 1 vertex values
  double* centroid_ = nullptr;
  double* reflected_ = nullptr;
  double* trial_ = nullptr;    // expansion or contraction point
  double* scratch_ = nullptr;  // what the objective receives
  double* result_ = nullptr;   // n coordinates and the value
};

}  // namespace numora::qnopt
