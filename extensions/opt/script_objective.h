// A user script function seen as an objective of the searches: the point is
// passed to the engine as the function's parameter vector, and a pending run
// error (the watchdog, or an error inside the function) asks the search to
// stop.
#pragma once

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/nelder_mead.h"

namespace numora::qnopt {

class ScriptObjective : public Objective {
 public:
  explicit ScriptObjective(const ext::UserFunction& f) : f_(f) {}
  double Evaluate(double* x) override { return ext::Evaluate(f_, x); }
  bool Stopped() override { return ext::RunErrorPending(); }

 private:
  ext::UserFunction f_;
};

}  // namespace numora::qnopt
