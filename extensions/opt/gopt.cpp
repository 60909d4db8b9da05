#include "extensions/opt/gopt.h"

#include <algorithm>
#include <new>
#include <vector>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/coordinate_scan.h"
#include "extensions/opt/option_parser.h"
#include "extensions/opt/point_output.h"
#include "extensions/opt/script_objective.h"

namespace numora::qnopt {

namespace {

constexpr int32_t kLevel = 2;
constexpr double kFarBound = 1e20;

enum ErrorCode : int32_t {
  kNotAFunction = 1,
  kAssignsToParameters = 2,
  kWrongCount = 3,
  kNotAccepted = 4,
  kOutOfBounds = 5,
  kOutOfMemory = 6,
  kNotAnArray = 7,
};

struct Call {
  const char16_t* name;
  void* caller;
  double Fail(int32_t code) const { return ext::RunError(kLevel, name, code, caller); }
};

// Binds a function argument; 0 or the error code.
int32_t Bind(double handle, ext::UserFunction& f) {
  if (!ext::DecodeFunction(handle, f) || f.param_code < 0) return kNotAFunction;
  if (ext::AssignsToParameters(f)) return kAssignsToParameters;
  return 0;
}

double Search(bool ranged, int32_t m, double* xx, void* caller) {
  const Call call{ranged ? u"qnopt::RGOpt" : u"qnopt::GOpt", caller};
  if (ext::RunErrorPending()) return 0;
  const int32_t fixed = ranged ? 2 : 1;
  if (m < fixed - 1) return call.Fail(kWrongCount);

  ext::UserFunction f;
  ext::UserFunction g;
  if (int32_t code = Bind(xx[0], f)) return call.Fail(code);
  if (ranged) {
    if (int32_t code = Bind(xx[1], g)) return call.Fail(code);
    if (g.param_code != f.param_code) return call.Fail(kNotAFunction);
  }
  const int32_t n = f.param_code + 1;

  OptionGrammar grammar;
  grammar.Accept({kOptMax,        kOptBuf,          kOptEps,     kOptDx,      kOptIt,
                  kOptMode,       kOptStep,         kOptSame,    kOptSameEps, kOptArray,
                  kOptArrayBegin, kOptArrayStarter, kOptDebug,   kOptExpand,  kOptContract,
                  kOptFast,       kOptDeep,         kOptStarter, kOptOut,     kOptNum});
  if (ranged) grammar.Accept({kOptRange});
  grammar.range_values = 2 * n;
  grammar.starter_values = n + 1;
  ParsedOptions options;
  if (const int32_t code =
          ParseErrorCode(ParseOptions(grammar, m, xx, fixed, options), kNotAccepted, kWrongCount))
    return call.Fail(code);
  const auto given = [&](OptionCode c) { return options.Given(c); };
  const auto value = [&](OptionCode c) { return xx[options.at[c]]; };

  ScanSettings s;
  s.steps = ranged ? 100 : 1000;
  int64_t array_begin = 0;
  bool array_starter = false;
  bool out = true;
  int64_t count = 1;
  if (given(kOptMax)) s.steps = TruncatedCount(value(kOptMax));
  if (given(kOptBuf)) s.list_capacity = TruncatedCount(value(kOptBuf));
  if (given(kOptEps)) s.eps = value(kOptEps);
  if (given(kOptDx)) s.dx = value(kOptDx);
  if (given(kOptIt)) s.refine_limit = TruncatedCount(value(kOptIt));
  if (given(kOptMode))
    s.mode = static_cast<int32_t>(std::clamp<int64_t>(TruncatedCount(value(kOptMode)), -1, 3));
  if (given(kOptStep)) s.step_factor = value(kOptStep);
  if (given(kOptSame)) s.same_run = TruncatedCount(value(kOptSame));
  if (given(kOptSameEps)) s.same_eps = value(kOptSameEps);
  if (given(kOptArrayBegin)) array_begin = TruncatedCount(value(kOptArrayBegin));
  if (given(kOptArrayStarter)) array_starter = SwitchOn(value(kOptArrayStarter));
  if (given(kOptDebug)) s.max_sweeps = TruncatedCount(value(kOptDebug));
  if (given(kOptExpand)) s.expand = value(kOptExpand);
  if (given(kOptContract)) s.contract = value(kOptContract);
  if (given(kOptFast)) s.revisit = value(kOptFast);
  if (given(kOptDeep)) s.circles = value(kOptDeep) != 0;
  if (given(kOptOut)) out = SwitchOn(value(kOptOut));
  if (given(kOptNum)) count = TruncatedCount(value(kOptNum));
  // Written so that NaN fails every test.
  if (s.steps < 2 || s.list_capacity < 1 || !(s.eps > 0) || !(s.dx > 0) || s.refine_limit < 1 || s.mode < 0 ||
      s.mode > 2 || !(s.step_factor >= 1) || s.same_run < 1 || !(s.same_eps >= 0) || array_begin < 0 ||
      s.max_sweeps < 0 || !(s.expand >= 1) || !(s.contract > 0 && s.contract <= 1) ||
      !(s.revisit >= 0 && s.revisit <= 1) || count < 1)
    return call.Fail(kOutOfBounds);

  SearchConstraint constraint;
  if (ranged) {
    constraint.lower.assign(n, -kFarBound);
    constraint.upper.assign(n, kFarBound);
    if (given(kOptRange)) {
      const double* r = xx + options.at[kOptRange];
      for (int32_t j = 0; j < n; ++j) {
        constraint.lower[j] = r[2 * j];
        constraint.upper[j] = r[2 * j + 1];
        if (!(constraint.upper[j] > constraint.lower[j])) return call.Fail(kOutOfBounds);
      }
    }
  }

  ext::RealArray array;
  bool has_array = false;
  if (given(kOptArray) && value(kOptArray) != 0) {
    if (!ext::DecodeRealArray(value(kOptArray), array)) return call.Fail(kNotAnArray);
    has_array = true;
  }

  try {
    double* starter = given(kOptStarter) ? xx + options.at[kOptStarter] : nullptr;
    std::vector<double> start(n, 1.0);
    bool start_given = true;
    if (starter) {
      std::copy(starter, starter + n, start.begin());
    } else if (array_starter && has_array && array_begin + n <= array.count) {
      std::copy(array.data + array_begin, array.data + array_begin + n, start.begin());
    } else {
      start_given = false;
      if (ranged && given(kOptRange))
        for (int32_t j = 0; j < n; ++j) start[j] = (constraint.lower[j] + constraint.upper[j]) / 2;
    }

    ScriptObjective objective(f);
    ScriptObjective admissible(g);
    if (ranged) {
      constraint.admissible = &admissible;
      if (start_given)
        for (int32_t j = 0; j < n; ++j)
          if (!(start[j] >= constraint.lower[j] && start[j] <= constraint.upper[j]))
            return call.Fail(kOutOfBounds);
      std::vector<double> scratch = start;
      const double at_start = admissible.Evaluate(scratch.data());
      if (ext::RunErrorPending()) return 0;
      if (at_start == 0) return call.Fail(kOutOfBounds);
    }

    const ScanOutcome result = CoordinateScan(objective, n, start.data(), s, ranged ? &constraint : nullptr);

    const std::vector<ListPoint>& minima = result.minima.Entries();
    std::vector<OutputPoint> shown;
    for (const ListPoint& p : minima) {
      if (static_cast<int64_t>(shown.size()) >= count) break;
      shown.push_back({p.x.data(), p.value});
    }
    const int64_t printed = out ? PrintPoints(shown, n) : 0;
    int64_t stored = 0;
    if (has_array) {
      // The array may have gone while the user's function ran.
      if (ext::DecodeRealArray(value(kOptArray), array)) {
        const int64_t next = StorePoints(array, array_begin, shown, n);
        stored = (next - array_begin) / (n + 1);
        if (given(kOptArrayBegin)) xx[options.at[kOptArrayBegin]] = static_cast<double>(next);
      }
    }
    if (starter && !minima.empty()) {
      std::copy(minima[0].x.begin(), minima[0].x.end(), starter);
      starter[n] = minima[0].value;
    }
    if (given(kOptBuf)) xx[options.at[kOptBuf]] = static_cast<double>(result.longest_list);
    if (given(kOptIt)) xx[options.at[kOptIt]] = static_cast<double>(result.most_iterations);

    if (has_array) return static_cast<double>(stored);
    if (printed > 0) return static_cast<double>(printed);
    return minima.empty() ? 0 : 1;
  } catch (const std::bad_alloc&) {
    return call.Fail(kOutOfMemory);
  }
}

}  // namespace

double GOpt(int32_t m, double* xx, void* caller) { return Search(false, m, xx, caller); }
double RGOpt(int32_t m, double* xx, void* caller) { return Search(true, m, xx, caller); }

}  // namespace numora::qnopt
