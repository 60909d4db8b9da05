// The working operations of a compiled formula laid out for running. The
// arithmetic operators and the 64-bit library functions are computed by the
// run's own handlers, each going straight on to the next step's; the other
// functions are called through their routines. Every step computes exactly
// what its routine computes.
#pragma once

#include <vector>

#include "core/numeric/expression_operation.h"

namespace numora {

class StepProgram {
 public:
  StepProgram();
  StepProgram(const StepProgram&) = delete;
  StepProgram& operator=(const StepProgram&) = delete;

  // Lays out steps, the working operations of a list in run order, and the
  // cell of the list's value; they (and the cells they point at) must stay
  // in place while the program is used.
  void Build(const std::vector<Operation>& steps, const double* value);
  // Forgets the steps: the run gives 0.
  void Clear();

  // Runs the steps and returns the value. A step whose result is not finite
  // and that faulted raises its MathError, and no later step runs.
  double Run() const { return Run(start_); }

  struct Step {
    const void* handler = nullptr;
    const double* first = nullptr;  // for the end, the value's cell
    const double* second = nullptr;
    double* result = nullptr;
    double (*library)(double) = nullptr;
    const Operation* operation = nullptr;
    const Step* restart = nullptr;  // where a non-finite result sends the run
  };

 private:
  // Runs from start; null hands the run's handlers to Build.
  static double Run(const Step* start);

  // Checks every step for a fault.
  std::vector<Step> checked_;
  // When no step draws random numbers or raises errors of its own: checks
  // only the results that a later step could turn finite again (an operand
  // of a function, a divisor, the value); a result that is not finite there
  // sends the run back to the start of checked_, which finds the first
  // faulting step as before. Empty otherwise.
  std::vector<Step> quick_;
  // Where a run starts: quick_, checked_, or the end of no steps.
  const Step* start_ = nullptr;
};

}  // namespace numora
