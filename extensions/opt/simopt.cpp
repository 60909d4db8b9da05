/*
 * Checks the arguments of a script call, runs one simplex search and hands the result back through
 * the same argument array. The function handle is decoded first, because its parameter count n
 * fixes how many slots the starter option takes. Given options then replace the defaults and are
 * checked together before the simplex is built, minimised and its centroid evaluated.
 */
#include "extensions/opt/simopt.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/nelder_mead.h"
#include "extensions/opt/option_parser.h"
#include "extensions/opt/result_output.h"
#include "extensions/opt/script_objective.h"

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

double Fail(int32_t code, void* caller) { return ext::RunError(kLevel, kName, code, caller); }

// What SimOpt shows: the centroid and its value; after a stop, when the
// centroid could not be evaluated, the best vertex whose value is a true one
// (nothing when there is none).
std::vector<double> ShownResult(const NelderMead& simplex, Objective& f) {
  const int32_t n = simplex.Dimension();
  const double* centroid = simplex.Result();
  // Without a stop the centroid is shown even if its value is NaN. While a run error is pending
  // ScriptObjective gives NaN, so a centroid evaluated after the stop falls through to the
  // vertices.
  if (!f.Stopped() || !std::isnan(centroid[n])) return {centroid, centroid + n + 1};
  int32_t best = -1;
  for (int32_t i = 0; i <= n; ++i)
    if (!std::isnan(simplex.Value(i)) && (best < 0 || simplex.Value(i) < simplex.Value(best))) best = i;
  if (best < 0) return {};
  std::vector<double> point(static_cast<size_t>(n) + 1);
  for (int32_t j = 0; j < n; ++j) point[j] = simplex.Coordinate(best, j);
  point[n] = simplex.Value(best);
  return point;
}

}  // namespace

double SimOpt(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 0) return Fail(kWrongCount, caller);

  ext::UserFunction f;
  if (!ext::DecodeFunction(xx[0], f) || f.param_code < 0) return Fail(kNotAFunction, caller);
  const int32_t n = f.param_code + 1;

  OptionGrammar grammar;
  grammar.Accept({kOptMax, kOptEps, kOptStep, kOptExpand, kOptContract, kOptStarter, kOptOut});
  // ShownResult returns n coordinates and the value, and all of them are copied back into these
  // slots; with n = 2 the option takes 3.
  grammar.starter_values = n + 1;
  ParsedOptions options;
  if (const int32_t code =
          ParseErrorCode(ParseOptions(grammar, m, xx, 1, options), kNotAccepted, kWrongCount))
    return Fail(code, caller);

  SimplexSettings settings;
  double step = 1;
  bool out = true;
  const auto value = [&](OptionCode c) { return xx[options.at[c]]; };
  // The count is an integer from here on and cannot hold NaN, so the bounds test below also looks
  // at the raw slots through CountsAreNumbers.
  if (options.Given(kOptMax)) settings.max_iterations = TruncatedCount(value(kOptMax));
  if (options.Given(kOptEps)) settings.eps = value(kOptEps);
  if (options.Given(kOptStep)) step = value(kOptStep);
  if (options.Given(kOptExpand)) settings.expand = value(kOptExpand);
  if (options.Given(kOptContract)) settings.contract = value(kOptContract);
  if (options.Given(kOptOut)) out = SwitchOn(value(kOptOut));
  // Written so that NaN fails every test.
  if (!CountsAreNumbers(options, xx) || !(settings.max_iterations >= 1) || !(settings.eps > 0) ||
      !(step >= 0) || !(settings.expand > 0) || !(settings.contract > 0))
    return Fail(kOutOfBounds, caller);

  const bool has_starter = options.Given(kOptStarter);
  double* starter = has_starter ? xx + options.at[kOptStarter] : nullptr;
  // Only step 0 starts from the starter's values; a step above 0 builds a regular simplex and
  // leaves them unread. Without a starter there is nothing to start from, so the step goes back to
  // 1.
  if (step == 0 && !has_starter) step = 1;

  try {
    NelderMead simplex(n);
    // In the branch for step 0 the last starter slot is read as the scale; on return the same slot
    // holds the function value.
    if (step > 0)
      simplex.SetRegular(step);
    else
      simplex.SetAroundStart(starter, starter[n]);

    ScriptObjective objective(f);
    const int64_t iterations = simplex.Minimise(objective, settings);
    simplex.EvaluateCentroid(objective);

    const std::vector<double> result = ShownResult(simplex, objective);
    // Empty means a stop before a vertex had a true value; the starter slots then keep what the
    // caller put there.
    if (!result.empty()) {
      if (starter) std::copy(result.begin(), result.end(), starter);
      if (out) PrintResultPoint(result.data(), n, result[n], true);
    }
    return static_cast<double>(iterations);
  } catch (const std::bad_alloc&) {
    return Fail(kOutOfMemory, caller);
  }
}

}  // namespace numora::qnopt
