/*
 * Minimises a user function by sampling and refinement, with all settings taken from the script
 * call's arguments. The function is bound first, since its parameter count fixes how many values
 * the options take; the options are then parsed, copied into the settings and tested together. The
 * search receives pointers to objectives that live in this call, along with up to two start
 * points. Afterwards the leading entries are printed and stored, and the first one goes back into
 * the starter slots.
 */
#include "extensions/opt/opt.h"

#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/clock_seed.h"
#include "extensions/opt/option_parser.h"
#include "extensions/opt/point_output.h"
#include "extensions/opt/sampling_search.h"
#include "extensions/opt/script_objective.h"
#include "extensions/opt/search_ranges.h"

namespace numora::qnopt {

namespace {

constexpr const char16_t* kName = u"qnopt::Opt";
constexpr int32_t kLevel = 2;

enum ErrorCode : int32_t {
  kNotAFunction = 1,
  kNoParameters = 2,
  kOutOfMemory = 3,
  kWrongCount = 4,
  kNotAccepted = 5,
  kOutOfBounds = 6,
  kBadConstraint = 7,
};

double Fail(int32_t code, void* caller) { return ext::RunError(kLevel, kName, code, caller); }

}  // namespace

double Opt(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  // m is the index of the last argument; below 0 there is none, and xx[0] must not be read.
  if (m < 0) return Fail(kWrongCount, caller);

  ext::UserFunction f;
  if (!ext::DecodeFunction(xx[0], f)) return Fail(kNotAFunction, caller);
  // Having no parameters and assigning to them share one error code. Past this test n is at least
  // 1.
  if (f.param_code < 0 || ext::AssignsToParameters(f)) return Fail(kNoParameters, caller);
  const int32_t n = f.param_code + 1;

  OptionGrammar grammar;
  grammar.Accept({kOptMax,     kOptBuf,        kOptEps,          kOptMode,      kOptSameEps,
                  kOptArray,   kOptArrayBegin, kOptArrayStarter, kOptExpand,    kOptContract,
                  kOptFast,    kOptDeep,       kOptRange,        kOptAutoRange, kOptMin0,
                  kOptConFun,  kOptStarter,    kOptOut,          kOptNum,       kOptSameAbs,
                  kOptWayNull, kOptWaySim,     kOptWaySimDeep,   kOptWayConfra});
  // For n = 2 the ranges take 4 values and the starter 3: two coordinates and a slot for the
  // function value.
  grammar.range_values = 2 * n;
  grammar.starter_values = n + 1;
  ParsedOptions options;
  // The result is kept rather than acted on at once, so that a bad constraint is reported ahead of
  // a parse error.
  const ParseResult parsed = ParseOptions(grammar, m, xx, 1, options);
  const auto given = [&](OptionCode c) { return options.Given(c); };
  const auto value = [&](OptionCode c) { return xx[options.at[c]]; };

  // The constraint is checked where the keyword stands, before anything
  // that follows it.
  ext::UserFunction g;
  if (given(kOptConFun)) {
    if (!ext::DecodeFunction(value(kOptConFun), g) || g.param_code != f.param_code ||
        ext::AssignsToParameters(g))
      return Fail(kBadConstraint, caller);
  }
  if (const int32_t code = ParseErrorCode(parsed, kNotAccepted, kWrongCount)) return Fail(code, caller);

  // Settings whose option is absent keep the defaults of SamplingSettings. The values are copied
  // untested; the joint test further down must pass before the search sees them.
  SamplingSettings s;
  int64_t array_begin = 0;
  bool array_starter = false;
  bool out = true;
  int64_t count = 1;
  if (given(kOptMax)) s.candidates = TruncatedCount(value(kOptMax));
  if (given(kOptBuf)) s.list_factor = TruncatedCount(value(kOptBuf));
  if (given(kOptEps)) s.eps = value(kOptEps);
  if (given(kOptMode)) s.sweeps = TruncatedCount(value(kOptMode));
  if (given(kOptSameEps)) s.same_eps = value(kOptSameEps);
  if (given(kOptSameAbs)) s.same_abs = value(kOptSameAbs);
  // A negative index is not refused: it only keeps the array from being read for a start or
  // written with results.
  if (given(kOptArrayBegin)) array_begin = TruncatedCount(value(kOptArrayBegin));
  if (given(kOptArrayStarter)) array_starter = SwitchOn(value(kOptArrayStarter));
  if (given(kOptExpand)) s.expand = value(kOptExpand);
  if (given(kOptContract)) s.contract = value(kOptContract);
  if (given(kOptFast)) s.fast = SwitchOn(value(kOptFast));
  if (given(kOptDeep)) s.deep = TruncatedCount(value(kOptDeep));
  if (given(kOptAutoRange)) s.adapt = SwitchOn(value(kOptAutoRange));
  if (given(kOptMin0)) s.min0 = value(kOptMin0);
  if (given(kOptOut)) out = SwitchOn(value(kOptOut));
  if (given(kOptNum)) count = TruncatedCount(value(kOptNum));
  // The refinements: optwaynull empties the set, each of the others adds its
  // bit; only what stands behind the last optwaynull counts.
  const int32_t null_at = given(kOptWayNull) ? options.at[kOptWayNull] : -1;
  // Without optwaynull the default set stays and the keywords only add to it. Position -1 then
  // lies before every argument, so each keyword given counts.
  if (null_at >= 0) s.refinements = 0;
  const std::pair<OptionCode, uint32_t> ways[] = {{kOptWaySim, kRefineSimplex},
                                                  {kOptWaySimDeep, kRefineDeepSimplex},
                                                  {kOptWayConfra, kRefineContinuedFraction}};
  // With optwaysim at slot 3, optwaynull at 5 and optwayconfra at 7, only the continued fraction
  // bit is set.
  for (const auto& [code, bit] : ways)
    if (given(code) && options.at[code] > null_at) s.refinements |= bit;
  // Written so that NaN fails every test.
  if (!CountsAreNumbers(options, xx) || s.candidates < 10 || s.list_factor < 1 || !(s.eps > 0 && s.eps < 1) ||
      s.sweeps < 0 || !(s.same_eps > 0 && s.same_eps < 1) || !(s.same_abs >= 0 && s.same_abs < 1) ||
      !(s.expand > 0) || !(s.contract > 0) || s.deep < 0 || !(s.min0 > 0) || count < 1)
    return Fail(kOutOfBounds, caller);

  try {
    SamplingProblem problem;
    problem.n = n;
    const double* range = given(kOptRange) ? xx + options.at[kOptRange] : nullptr;
    // The pointer is null when optrange was not given, and the bounds are then read without any
    // values from the script.
    if (!ReadRanges(range, n, kFarBound, problem.lower, problem.upper)) return Fail(kOutOfBounds, caller);

    double* starter = given(kOptStarter) ? xx + options.at[kOptStarter] : nullptr;
    // The two sources add up here: the starter values and the array's values may both be passed
    // on, the starter first. With neither, the list is empty.
    std::vector<std::vector<double>> starts;
    if (starter) starts.emplace_back(starter, starter + n);
    ext::RealArray array;
    // A value that does not decode as an array is no error here; the call goes on without one.
    const bool has_array = given(kOptArray) && ext::DecodeRealArray(value(kOptArray), array);
    // The whole point must fit: with array_begin = 6 and n = 2 the array needs at least 8
    // elements.
    if (array_starter && has_array && array_begin >= 0 && array_begin + n <= array.count)
      starts.emplace_back(array.data + array_begin, array.data + array_begin + n);

    ScriptObjective objective(f);
    // The wrapper is made even when no constraint was given and g was never bound; the null
    // pointer below then keeps the search from using it.
    ScriptObjective constraint(g);
    // The problem only points to these local objects, so they must outlive the search.
    problem.f = &objective;
    problem.admissible = given(kOptConFun) ? &constraint : nullptr;
    SamplingOutcome result = SampleAndRefine(problem, s, starts, &ClockSeed);

    const std::vector<MarkedPoint>& entries = result.list.Entries();
    // With no entry there is nothing to print or store, and entries[0] below would not exist; the
    // script's slots stay unchanged.
    if (entries.empty()) return 0;
    const std::vector<OutputPoint> shown = FirstPoints(entries, count);
    if (out) PrintPoints(shown, n);
    // The array may have gone while the user's function ran.
    if (given(kOptArray) && array_begin >= 0 && ext::DecodeRealArray(value(kOptArray), array)) {
      // The index returned is the one after the last stored point, so writing it back lets a
      // repeated call append.
      const int64_t next = StorePoints(array, array_begin, shown, n);
      if (given(kOptArrayBegin)) xx[options.at[kOptArrayBegin]] = static_cast<double>(next);
    }
    if (starter) {
      std::copy(entries[0].x.begin(), entries[0].x.end(), starter);
      // This is the extra slot that starter_values reserved behind the n coordinates.
      starter[n] = entries[0].value;
    }
    return static_cast<double>(count);
  } catch (const std::bad_alloc&) {
    return Fail(kOutOfMemory, caller);
  } catch (const std::length_error&) {
    // A vector asked for more than max_size() elements throws length_error instead of bad_alloc;
    // the script gets the same run error for both.
    return Fail(kOutOfMemory, caller);
  }
}

}  // namespace numora::qnopt
