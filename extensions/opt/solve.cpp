/*
 * Checks a script call, searches for points where the residuals of the user's function vanish, and
 * returns how many were found. The function's parameter count fixes k, and k fixes how many slots
 * the range and starter options take, so the handle is decoded before the options are parsed.
 * ScriptSystem carries each evaluation to the script and back through the function's own parameter
 * slots. The solutions then go to the printout, the user's array and the starter slots, each under
 * its own condition.
 */
#include "extensions/opt/solve.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/clock_seed.h"
#include "extensions/opt/option_parser.h"
#include "extensions/opt/point_output.h"
#include "extensions/opt/search_ranges.h"
#include "extensions/opt/system_search.h"

namespace numora::qnopt {

namespace {

constexpr const char16_t* kName = u"qnopt::solve";
constexpr int32_t kLevel = 2;

enum ErrorCode : int32_t {
  kNotAFunction = 1,
  kOddParameters = 2,
  kOutOfMemory = 3,
  kWrongCount = 4,
  kNotAccepted = 5,
  kOutOfBounds = 6,
};

double Fail(int32_t code, void* caller) { return ext::RunError(kLevel, kName, code, caller); }

// The user's function f(x_1..x_k, r_1..r_k), which assigns the residuals to
// its last k parameters. A residual slot it leaves alone, and every residual
// obtained while a run error is pending, is no number.
class ScriptSystem : public ResidualSystem {
 public:
  ScriptSystem(const ext::UserFunction& f, int32_t k) : f_(f), k_(k) {}
  void Residuals(const double* x, double* r) override {
    // What the script assigns to its last k parameters is read back from this same storage. With k
    // = 2, v holds x1, x2, r1, r2.
    double* v = f_.params;
    std::copy(x, x + k_, v);
    // Refilled before each evaluation; otherwise a residual the script leaves alone would keep its
    // value from the previous point and pass for a real one.
    std::fill(v + k_, v + 2 * k_, std::numeric_limits<double>::quiet_NaN());
    ext::Evaluate(f_, v);
    // An error can interrupt the script with only some residuals assigned, so all k are discarded.
    if (ext::RunErrorPending()) {
      std::fill(r, r + k_, std::numeric_limits<double>::quiet_NaN());
      return;
    }
    std::copy(v + k_, v + 2 * k_, r);
  }
  bool Stopped() override { return ext::RunErrorPending(); }

 private:
  ext::UserFunction f_;
  int32_t k_;
};

}  // namespace

double solve(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  // Must come before xx[0] is read, since a negative m means there is no first argument.
  if (m < 0) return Fail(kWrongCount, caller);

  ext::UserFunction f;
  if (!ext::DecodeFunction(xx[0], f)) return Fail(kNotAFunction, caller);
  const int32_t parameters = f.param_code + 1;
  // Half of the parameters are unknowns and half are residuals, so 3 are refused and 4 give k = 2.
  // ScriptSystem writes through params without testing it, so a null pointer has to be refused
  // here.
  if (parameters <= 0 || parameters % 2 != 0 || !f.params) return Fail(kOddParameters, caller);
  const int32_t k = parameters / 2;

  OptionGrammar grammar;
  grammar.Accept({kOptMax, kOptEps, kOptDx, kOptMode, kOptStep, kOptSameEps, kOptArray, kOptArrayBegin,
                  kOptExpand, kOptContract, kOptDeep, kOptRange, kOptAutoRange, kOptMin0, kOptStarter,
                  kOptOut, kOptNum, kOptSameAbs, kOptOutMin});
  // For k = 2 the range option takes 4 slots, two bounds per unknown, and the starter takes 3: two
  // coordinates and the measure.
  grammar.range_values = 2 * k;
  grammar.starter_values = k + 1;
  ParsedOptions options;
  if (const int32_t code =
          ParseErrorCode(ParseOptions(grammar, m, xx, 1, options), kNotAccepted, kWrongCount))
    return Fail(code, caller);
  const auto given = [&](OptionCode c) { return options.Given(c); };
  const auto value = [&](OptionCode c) { return xx[options.at[c]]; };

  SystemSettings s;
  int64_t array_begin = 0;
  bool out = true;
  bool out_best = false;
  // Counts become integers here and can no longer show a NaN, so the bounds test asks
  // CountsAreNumbers about the raw slots. The real-valued options carry a NaN through to their own
  // comparisons.
  if (given(kOptMax)) s.candidates = TruncatedCount(value(kOptMax));
  if (given(kOptEps)) s.eps = value(kOptEps);
  if (given(kOptDx)) s.first_step = value(kOptDx);
  if (given(kOptStep)) s.step_factor = value(kOptStep);
  if (given(kOptMode)) s.mode = TruncatedCount(value(kOptMode));
  if (given(kOptDeep)) s.deep = TruncatedCount(value(kOptDeep));
  if (given(kOptSameEps)) s.same_eps = value(kOptSameEps);
  if (given(kOptSameAbs)) s.same_abs = value(kOptSameAbs);
  if (given(kOptExpand)) s.expand = value(kOptExpand);
  if (given(kOptContract)) s.contract = value(kOptContract);
  if (given(kOptMin0)) s.min0 = value(kOptMin0);
  if (given(kOptNum)) s.solutions = TruncatedCount(value(kOptNum));
  if (given(kOptArrayBegin)) array_begin = TruncatedCount(value(kOptArrayBegin));
  if (given(kOptOut)) out = SwitchOn(value(kOptOut));
  if (given(kOptOutMin)) out_best = SwitchOn(value(kOptOutMin));
  // optautorange is taken and has no effect.
  // Written so that NaN fails every test.
  if (!CountsAreNumbers(options, xx) || s.candidates < 10 || !(s.eps > 0 && s.eps < 1) ||
      !(s.first_step > 0) || !(s.step_factor > 0 && s.step_factor < 1) || s.mode < 0 || s.deep < 0 ||
      !(s.same_eps > 0 && s.same_eps < 1) || !(s.same_abs >= 0 && s.same_abs < 1) || !(s.expand > 0) ||
      !(s.contract > 0) || !(s.min0 > 0) || s.solutions < 1)
    return Fail(kOutOfBounds, caller);

  try {
    SystemProblem problem;
    problem.k = k;
    const double* range = given(kOptRange) ? xx + options.at[kOptRange] : nullptr;
    // Filling the bounds allocates, so it belongs inside the try. An empty range gets the same
    // error code as any other bad value; without optrange each unknown runs from -1e50 to 1e50.
    if (!ReadRanges(range, k, kSystemFarBound, problem.lower, problem.upper)) return Fail(kOutOfBounds, caller);
    double* starter = given(kOptStarter) ? xx + options.at[kOptStarter] : nullptr;
    std::vector<double> start;
    // Only the k coordinates are read; the slot after them is for output. Without a starter, start
    // stays empty.
    if (starter) start.assign(starter, starter + k);

    ScriptSystem system(f, k);
    problem.system = &system;
    const SystemOutcome result = SolveSystem(problem, s, start, &ClockSeed);

    // This refers into result, and the OutputPoints built below hold pointers to the coordinates,
    // so result must live until the last of them is used.
    const std::vector<MarkedPoint>& solutions = result.solutions.Entries();
    if (out) {
      std::vector<OutputPoint> shown;
      // Polished points stand in for missing solutions in the printout only: they are not stored
      // in the array, not written to the starter and not counted in the return value.
      if (solutions.empty() && out_best) shown = FirstPoints(result.polished.Entries(), s.solutions);
      for (const MarkedPoint& e : solutions) shown.push_back({e.x.data(), e.value});
      PrintPoints(shown, k);
    }
    // A negative array_begin skips the storing without an error, even when an array was given.
    ext::RealArray array;
    // The array may have gone while the user's function ran.
    if (given(kOptArray) && array_begin >= 0 && ext::DecodeRealArray(value(kOptArray), array)) {
      std::vector<OutputPoint> stored;
      for (const MarkedPoint& e : solutions) stored.push_back({e.x.data(), e.value});
      const int64_t next = StorePoints(array, array_begin, stored, k);
      // The start index came from this slot, and what StorePoints returns replaces it; without
      // optarraybegin there is no slot to write.
      if (given(kOptArrayBegin)) xx[options.at[kOptArrayBegin]] = static_cast<double>(next);
    }
    // When there is no solution the starter slots keep what the caller put there.
    if (starter && !solutions.empty()) {
      std::copy(solutions[0].x.begin(), solutions[0].x.end(), starter);
      starter[k] = solutions[0].value;
    }
    return static_cast<double>(solutions.size());
  } catch (const std::bad_alloc&) {
    return Fail(kOutOfMemory, caller);
  } catch (const std::length_error&) {
    // A vector asked for more elements than it can ever hold throws length_error rather than
    // bad_alloc; both are reported as lack of memory.
    return Fail(kOutOfMemory, caller);
  }
}

}  // namespace numora::qnopt
