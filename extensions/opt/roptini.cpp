/*
 * Decodes the two functions of a script call, checks its options, builds the walk grid and the
 * start point from them, and hands both functions to FindAdmissibleStart as callbacks. The
 * parameter count n taken from f sizes the option values, the ranges and the start vector, so
 * decoding has to come first. Each failed check returns through Fail at once, and the search runs
 * only when all of them have passed. The result goes back by print, through the starter slots and
 * as the return value.
 */
#include "extensions/opt/roptini.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/admissible_start.h"
#include "extensions/opt/option_parser.h"
#include "extensions/opt/result_output.h"
#include "extensions/opt/search_ranges.h"
#include "extensions/opt/snake_grid.h"

namespace numora::qnopt {

namespace {

constexpr const char16_t* kName = u"qnopt::ROptIni";
constexpr int32_t kLevel = 2;

enum ErrorCode : int32_t {
  kNotAFunction = 1,
  kAssignsToParameters = 2,
  kWrongCount = 3,
  kNotAccepted = 4,
  kOutOfBounds = 5,
  kOutOfMemory = 6,
};

double Fail(int32_t code, void* caller) { return ext::RunError(kLevel, kName, code, caller); }

}  // namespace

double ROptIni(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  // m is the index of the last argument, not their count: m = 1 means that xx[0] and xx[1] are
  // there to read.
  if (m < 1) return Fail(kWrongCount, caller);
  ext::UserFunction f;
  ext::UserFunction g;
  if (!ext::DecodeFunction(xx[0], f) || f.param_code < 0) return Fail(kNotAFunction, caller);
  if (ext::AssignsToParameters(f)) return Fail(kAssignsToParameters, caller);
  if (!ext::DecodeFunction(xx[1], g) || g.param_code != f.param_code) return Fail(kNotAFunction, caller);
  if (ext::AssignsToParameters(g)) return Fail(kAssignsToParameters, caller);
  // param_code is one less than the parameter count: a code of 1 gives n = 2, hence 4 range values
  // and 3 starter slots below.
  const int32_t n = f.param_code + 1;

  OptionGrammar grammar;
  grammar.Accept({kOptMax, kOptEps, kOptExpand, kOptContract, kOptMaxMax, kOptRange, kOptStarter, kOptOut});
  grammar.range_values = 2 * n;
  grammar.starter_values = n + 1;
  ParsedOptions options;
  if (const int32_t code =
          ParseErrorCode(ParseOptions(grammar, m, xx, 2, options), kNotAccepted, kWrongCount))
    return Fail(code, caller);
  const auto value = [&](OptionCode c) { return xx[options.at[c]]; };
  SnakeWalk walk;
  int64_t requested = kDefaultWalkGridPoints;
  bool out = true;
  if (options.Given(kOptMax)) walk.steps = TruncatedCount(value(kOptMax));
  if (options.Given(kOptMaxMax)) requested = TruncatedCount(value(kOptMaxMax));
  if (options.Given(kOptEps)) walk.zero_magnitude = value(kOptEps);
  if (options.Given(kOptExpand)) walk.expand = value(kOptExpand);
  if (options.Given(kOptContract)) walk.contract = value(kOptContract);
  if (options.Given(kOptOut)) out = SwitchOn(value(kOptOut));
  // Written so that NaN fails every test.
  if (!CountsAreNumbers(options, xx) || walk.steps < 3 || requested < 3 || !(walk.zero_magnitude >= 0) ||
      !(walk.expand >= 1) || !(walk.contract > 0 && walk.contract < 1))
    return Fail(kOutOfBounds, caller);
  const std::optional<WalkGrid> grid = WalkGridFor(requested, walk.steps, n);
  if (!grid) return Fail(kOutOfBounds, caller);
  walk.side = grid->side;
  walk.total = grid->total;

  try {
    const double* range = options.Given(kOptRange) ? xx + options.at[kOptRange] : nullptr;
    std::vector<double> lower;
    std::vector<double> upper;
    if (!ReadRanges(range, n, kFarBound, lower, upper)) return Fail(kOutOfBounds, caller);
    // Without ranges each coordinate starts at 1; with them it starts at the midpoint, so -2 to 6
    // gives 2. A starter inside the ranges replaces either.
    std::vector<double> start(n, 1.0);
    if (range)
      for (int32_t j = 0; j < n; ++j) start[j] = (lower[j] + upper[j]) / 2;
    double* starter = options.Given(kOptStarter) ? xx + options.at[kOptStarter] : nullptr;
    if (starter) {
      if (!InsideRanges(starter, n, lower, upper)) return Fail(kOutOfBounds, caller);
      std::copy(starter, starter + n, start.begin());
    }

    const AdmissibleStart found = FindAdmissibleStart(
        walk, lower, upper, start, [&](double* x) { return ext::Evaluate(f, x); },
        [&](double* x) { return ext::Evaluate(g, x); });

    if (out) PrintResultPoint(found.point.data(), n, found.value, false);
    if (starter) {
      // The slots are overwritten even when no admissible point was found, so a caller has to go
      // by the return value. The slot after the n coordinates takes the value.
      std::copy(found.point.begin(), found.point.end(), starter);
      starter[n] = found.value;
    }
    return found.found ? 1 : 0;
  } catch (const std::bad_alloc&) {
    return Fail(kOutOfMemory, caller);
  }
}

}  // namespace numora::qnopt
