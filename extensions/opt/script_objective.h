// A user script function seen as an objective of the searches: the point is
// passed to the engine as the function's parameter vector, and a pending run
// error (the watchdog, or an error inside the function) asks the search to
// stop. A value obtained while an error is pending is no value (NaN): the
// engine gives 0 then, which would pass for a real result.
#pragma once

#include <limits>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/nelder_mead.h"

namespace numora::qnopt {

class ScriptObjective : public Objective {
 public:
  explicit ScriptObjective(const ext::UserFunction& f) : f_(f) {}
  double Evaluate(double* x) override {
    const double value = ext::Evaluate(f_, x);
    return ext::RunErrorPending() ? std::numeric_limits<double>::quiet_NaN() : value;
  }
  bool Stopped() override { return ext::RunErrorPending(); }

 private:
  ext::UserFunction f_;
};

}  // namespace numora::qnopt
