#include "extensions/opt/simopt.h"

#include <new>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/nelder_mead.h"
#include "extensions/opt/option_parser.h"
#include "extensions/opt/result_output.h"

namespace numora::qnopt {

namespace {

constexpr const char16_t* kName = u"qnopt::SimOpt";
constexpr int32_t kLevel = 2;

enum ErrorCode : int32_t {
  kWrongCount = 1,
  kNotAFunction = 2,
  kNotAccepted = 3,
  kOutOfBounds = 4,
  kOutOfMemory = 5,
};

class ScriptObjective : public Objective {
 public:
  explicit ScriptObjective(const ext::UserFunction& f) : f_(f) {}
  double Evaluate(double* x) override { return ext::Evaluate(f_, x); }
  bool Stopped() override { return ext::RunErrorPending(); }

 private:
  ext::UserFunction f_;
};

double Fail(int32_t code, void* caller) { return ext::RunError(kLevel, kName, code, caller); }

}  // namespace

double SimOpt(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 0) return Fail(kWrongCount, caller);

  ext::UserFunction f;
  if (!ext::DecodeFunction(xx[0], f) || f.param_code < 0) return Fail(kNotAFunction, caller);
  const int32_t n = f.param_code + 1;

  OptionGrammar grammar;
  grammar.Accept({kOptMax, kOptEps, kOptStep, kOptExpand, kOptContract, kOptStarter, kOptOut});
  grammar.starter_values = n + 1;
  ParsedOptions options;
  if (const int32_t code =
          ParseErrorCode(ParseOptions(grammar, m, xx, 1, options), kNotAccepted, kWrongCount))
    return Fail(code, caller);

  SimplexSettings settings;
  double step = 1;
  bool out = true;
  const auto value = [&](OptionCode c) { return xx[options.at[c]]; };
  if (options.Given(kOptMax)) settings.max_iterations = TruncatedCount(value(kOptMax));
  if (options.Given(kOptEps)) settings.eps = value(kOptEps);
  if (options.Given(kOptStep)) step = value(kOptStep);
  if (options.Given(kOptExpand)) settings.expand = value(kOptExpand);
  if (options.Given(kOptContract)) settings.contract = value(kOptContract);
  if (options.Given(kOptOut)) out = SwitchOn(value(kOptOut));
  // Written so that NaN fails every test.
  if (!(settings.max_iterations >= 1) || !(settings.eps > 0) || !(step >= 0) || !(settings.expand > 0) ||
      !(settings.contract > 0))
    return Fail(kOutOfBounds, caller);

  const bool has_starter = options.Given(kOptStarter);
  double* starter = has_starter ? xx + options.at[kOptStarter] : nullptr;
  if (step == 0 && !has_starter) step = 1;

  try {
    NelderMead simplex(n);
    if (step > 0)
      simplex.SetRegular(step);
    else
      simplex.SetAroundStart(starter, starter[n]);

    ScriptObjective objective(f);
    const int64_t iterations = simplex.Minimise(objective, settings);
    simplex.EvaluateCentroid(objective);

    const double* result = simplex.Result();
    if (starter)
      for (int32_t j = 0; j <= n; ++j) starter[j] = result[j];
    if (out) PrintResultPoint(result, n, result[n], true);
    return static_cast<double>(iterations);
  } catch (const std::bad_alloc&) {
    return Fail(kOutOfMemory, caller);
  }
}

}  // namespace numora::qnopt
