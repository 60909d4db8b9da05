#include "extensions/opt/oneopt.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/option_parser.h"
#include "extensions/opt/point_output.h"
#include "extensions/opt/script_objective.h"
#include "extensions/opt/snake_grid.h"
#include "extensions/opt/snake_search.h"

namespace numora::qnopt {

namespace {

constexpr int32_t kLevel = 2;
constexpr double kFarBound = 1e20;
constexpr int64_t kDefaultGridTotal = 10'000'000'000;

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

int32_t Bind(double handle, ext::UserFunction& f) {
  if (!ext::DecodeFunction(handle, f) || f.param_code < 0) return kNotAFunction;
  if (ext::AssignsToParameters(f)) return kAssignsToParameters;
  return 0;
}

double Search(bool ranged, int32_t m, double* xx, void* caller) {
  const Call call{ranged ? u"qnopt::ROneOpt" : u"qnopt::OneOpt", caller};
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
  grammar.Accept({kOptMax,          kOptBuf,   kOptEps,     kOptDx,       kOptIt,
                  kOptMode,         kOptSame,  kOptSameEps, kOptArray,    kOptArrayBegin,
                  kOptArrayStarter, kOptDebug, kOptExpand,  kOptContract, kOptFast,
                  kOptMaxMax,       kOpt0,     kOptStarter, kOptOut,      kOptNum});
  if (ranged) grammar.Accept({kOptRange});
  grammar.range_values = 2 * n;
  grammar.starter_values = n + 1;
  ParsedOptions options;
  if (const int32_t code =
          ParseErrorCode(ParseOptions(grammar, m, xx, fixed, options), kNotAccepted, kWrongCount))
    return call.Fail(code);
  const auto given = [&](OptionCode c) { return options.Given(c); };
  const auto value = [&](OptionCode c) { return xx[options.at[c]]; };

  SnakeSearchSettings s;
  int64_t requested = kDefaultGridTotal;
  int64_t array_begin = 0;
  bool array_starter = false;
  bool out = true;
  int64_t count = 1;
  if (given(kOptMax)) s.steps = TruncatedCount(value(kOptMax));
  if (given(kOptMaxMax)) requested = TruncatedCount(value(kOptMaxMax));
  if (given(kOptBuf)) s.list_capacity = TruncatedCount(value(kOptBuf));
  if (given(kOptEps)) s.eps = value(kOptEps);
  if (given(kOptDx)) s.dx = value(kOptDx);
  if (given(kOptIt)) s.refine_limit = TruncatedCount(value(kOptIt));
  if (given(kOptMode)) s.centres = TruncatedCount(value(kOptMode));
  if (given(kOptSame)) s.same_run = TruncatedCount(value(kOptSame));
  if (given(kOptSameEps)) s.same_eps = value(kOptSameEps);
  if (given(kOptArrayBegin)) array_begin = TruncatedCount(value(kOptArrayBegin));
  if (given(kOptArrayStarter)) array_starter = SwitchOn(value(kOptArrayStarter));
  if (given(kOptDebug)) s.max_sweeps = TruncatedCount(value(kOptDebug));
  if (given(kOptExpand)) s.expand = value(kOptExpand);
  if (given(kOptContract)) s.contract = value(kOptContract);
  if (given(kOptFast)) s.fast = SwitchOn(value(kOptFast));
  if (given(kOpt0)) s.refine = false;
  if (given(kOptOut)) out = SwitchOn(value(kOptOut));
  if (given(kOptNum)) count = TruncatedCount(value(kOptNum));
  // Written so that NaN fails every test.
  if (s.steps < 3 || requested < 3 || s.list_capacity < 1 || !(s.eps > 0) || !(s.dx > 0) ||
      s.refine_limit < 1 || s.centres < 0 || s.same_run < 1 || !(s.same_eps >= 0) || array_begin < 0 ||
      s.max_sweeps < 0 || !(s.expand >= 1) || !(s.contract > 0 && s.contract <= 1) || count < 1)
    return call.Fail(kOutOfBounds);
  s.side = std::max<int64_t>(3, GridSide(std::max(requested, s.steps), n));
  const std::optional<int64_t> total = GridTotal(s.side, n);
  if (!total) return call.Fail(kOutOfBounds);
  s.total = *total;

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

    const SnakeOutcome result = SnakeSearch(objective, n, start.data(), s, ranged ? &constraint : nullptr);

    const std::vector<ListPoint>& minima = result.minima.Entries();
    std::vector<OutputPoint> shown;
    for (const ListPoint& p : minima) {
      if (static_cast<int64_t>(shown.size()) >= count) break;
      shown.push_back({p.x.data(), p.value});
    }
    const int64_t printed = out ? PrintPoints(shown, n) : 0;
    int64_t stored = 0;
    if (has_array && ext::DecodeRealArray(value(kOptArray), array)) {  // it may have gone meanwhile
      const int64_t next = StorePoints(array, array_begin, shown, n);
      stored = (next - array_begin) / (n + 1);
      if (given(kOptArrayBegin)) xx[options.at[kOptArrayBegin]] = static_cast<double>(next);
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

double OneOpt(int32_t m, double* xx, void* caller) { return Search(false, m, xx, caller); }
double ROneOpt(int32_t m, double* xx, void* caller) { return Search(true, m, xx, caller); }

}  // namespace numora::qnopt
