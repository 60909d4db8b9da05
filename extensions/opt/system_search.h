// Solutions of a system of k nonlinear equations in k unknowns. Random points
// on geometric candidate grids are sampled into a list of candidates ranked
// by their root-mean-square residual R; the best candidates are polished by a
// Nelder-Mead simplex on R and then by a secant iteration on the system, and
// distinct points with R below a tolerance are collected as solutions. A
// phase repeats the cycle of sampling and polishing while it yields new
// solutions; phases go on (the first always followed by a second) while
// each adds a solution, until the wanted number is found.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "extensions/opt/point_list.h"
#include "extensions/opt/residual_system.h"

namespace numora::qnopt {

struct SystemSettings {
  int64_t candidates = 200;  // N per variable, also the size of the candidate and polished lists
  double eps = 1e-6;         // a point is a solution when R is below it
  double first_step = 0.1;   // of the secant iteration
  double step_factor = 0.1;
  int64_t mode = 0;  // polishing effort; 1+: deep simplices over the candidates, 2+: also over the polished
                     // points, 3+: a second secant attempt from the raw candidate while there is no solution
  int64_t deep = 0;  // sampling effort
  double same_eps = 0.01;
  double same_abs = 0.001;
  double expand = 1.6;
  double contract = 0.5;
  double min0 = 1e-50;
  int64_t solutions = 10;  // wanted, the capacity of the solution list
};

struct SystemProblem {
  ResidualSystem* system = nullptr;
  int32_t k = 0;
  std::vector<double> lower;
  std::vector<double> upper;
};

struct SystemOutcome {
  PointList solutions;  // R below eps, inside the ranges; best first
  PointList polished;   // polished points ranked by R
  bool stopped = false;
};

// start: k values, or empty. seed: the random state's seed for the initial
// fill and each phase. Throws std::bad_alloc when memory runs out.
SystemOutcome SolveSystem(const SystemProblem& problem, const SystemSettings& settings,
                          const std::vector<double>& start, const std::function<double()>& seed);

}  // namespace numora::qnopt
