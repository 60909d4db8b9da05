/*
 * Carries a script call from its raw argument slots to a prepared search and back again. Begin
 * binds the functions and fixes the dimension, on which the later steps depend; ReadShared and
 * SharedValid then load and test the settings, Prepare builds the start point and the objectives,
 * and Finish hands out the minima. They must run in that order. The argument slots serve both
 * ways: options are read from them and results written over them, at the positions the parser
 * recorded.
 */
#include "extensions/opt/list_search_call.h"

#include <algorithm>

#include "extensions/common/run_error.h"
#include "extensions/opt/point_output.h"
#include "extensions/opt/search_ranges.h"

namespace numora::qnopt {

namespace {

constexpr int32_t kLevel = 2;

// Binds a function argument; 0 or the error code.
int32_t Bind(double handle, ext::UserFunction& f) {
  // param_code is one less than the number of parameters, so a negative one means there is nothing
  // to search over.
  if (!ext::DecodeFunction(handle, f) || f.param_code < 0) return kListNotAFunction;
  if (ext::AssignsToParameters(f)) return kListAssignsToParameters;
  return 0;
}

}  // namespace

ListSearchCall::ListSearchCall(const char16_t* name, bool ranged, int32_t m, double* xx, void* caller)
    : name_(name), ranged_(ranged), m_(m), xx_(xx), caller_(caller) {}

double ListSearchCall::Fail(int32_t code) const { return ext::RunError(kLevel, name_, code, caller_); }

std::optional<int32_t> ListSearchCall::Begin(std::initializer_list<OptionCode> own_keywords) {
  if (ext::RunErrorPending()) return std::nullopt;
  // The leading function arguments: f alone, or f and g. m_ is the index of the last argument, so
  // a ranged call needs m_ >= 1 before xx_[1] may be read.
  const int32_t fixed = ranged_ ? 2 : 1;
  if (m_ < fixed - 1) return kListWrongCount;

  if (int32_t code = Bind(xx_[0], f_)) return code;
  if (ranged_) {
    if (int32_t code = Bind(xx_[1], g_)) return code;
    // g is evaluated at the same points as f, so both must take the same number of coordinates.
    if (g_.param_code != f_.param_code) return kListNotAFunction;
  }
  n_ = f_.param_code + 1;

  OptionGrammar grammar;
  grammar.Accept({kOptMax, kOptBuf, kOptEps, kOptDx, kOptIt, kOptMode, kOptSame, kOptSameEps, kOptArray,
                  kOptArrayBegin, kOptArrayStarter, kOptDebug, kOptExpand, kOptContract, kOptFast,
                  kOptStarter, kOptOut, kOptNum});
  grammar.Accept(own_keywords);
  if (ranged_) grammar.Accept({kOptRange});
  // Both lengths follow from n_, which must therefore be set before parsing. For n_ = 3, optrange
  // takes 6 values and optstarter 4, the last being room for the function value.
  grammar.range_values = 2 * n_;
  grammar.starter_values = n_ + 1;
  return ParseErrorCode(ParseOptions(grammar, m_, xx_, fixed, options_), kListNotAccepted, kListWrongCount);
}

// An option not given leaves the default already in s or in the member. Nothing is tested here, so
// SharedValid must follow before the values are used.
void ListSearchCall::ReadShared(ListSearchSettings& s) {
  if (Given(kOptMax)) s.steps = TruncatedCount(Value(kOptMax));
  if (Given(kOptBuf)) s.list_capacity = TruncatedCount(Value(kOptBuf));
  if (Given(kOptEps)) s.eps = Value(kOptEps);
  if (Given(kOptDx)) s.dx = Value(kOptDx);
  if (Given(kOptIt)) s.refine_limit = TruncatedCount(Value(kOptIt));
  if (Given(kOptSame)) s.same_run = TruncatedCount(Value(kOptSame));
  if (Given(kOptSameEps)) s.same_eps = Value(kOptSameEps);
  if (Given(kOptArrayBegin)) array_begin_ = TruncatedCount(Value(kOptArrayBegin));
  if (Given(kOptArrayStarter)) array_starter_ = SwitchOn(Value(kOptArrayStarter));
  if (Given(kOptDebug)) s.max_sweeps = TruncatedCount(Value(kOptDebug));
  if (Given(kOptExpand)) s.expand = Value(kOptExpand);
  if (Given(kOptContract)) s.contract = Value(kOptContract);
  if (Given(kOptOut)) out_ = SwitchOn(Value(kOptOut));
  if (Given(kOptNum)) count_ = TruncatedCount(Value(kOptNum));
}

bool ListSearchCall::SharedValid(const ListSearchSettings& s, int64_t least_steps) const {
  // The counts were converted to integers on reading, so their NaN test has to go back to the
  // slots; the real settings fail their own comparisons.
  return CountsAreNumbers(options_, xx_) && s.steps >= least_steps && s.list_capacity >= 1 && s.eps > 0 &&
         s.dx > 0 && s.refine_limit >= 1 && s.same_run >= 1 && s.same_eps >= 0 && array_begin_ >= 0 &&
         s.max_sweeps >= 0 && s.expand >= 1 && s.contract > 0 && s.contract <= 1 && count_ >= 1;
}

std::optional<int32_t> ListSearchCall::Prepare() {
  const int32_t n = n_;
  const double* range = Given(kOptRange) ? xx_ + options_.at[kOptRange] : nullptr;
  if (ranged_ && !ReadRanges(range, n, kFarBound, constraint_.lower, constraint_.upper))
    return kListOutOfBounds;

  // An optarray value of 0 counts as no array and is no error; any other value must decode.
  if (Given(kOptArray) && Value(kOptArray) != 0) {
    if (!ext::DecodeRealArray(Value(kOptArray), array_)) return kListNotAnArray;
    has_array_ = true;
  }

  const double* starter = Given(kOptStarter) ? xx_ + options_.at[kOptStarter] : nullptr;
  start_.assign(n, 1.0);
  bool start_given = true;
  if (starter) {
    std::copy(starter, starter + n, start_.begin());
  } else if (array_starter_ && has_array_ && array_begin_ + n <= array_.count) {
    std::copy(array_.data + array_begin_, array_.data + array_begin_ + n, start_.begin());
  } else {
    start_given = false;
    // Bounds of -2 and 6 start that coordinate at 2. Without optrange the ones set above stay.
    if (ranged_ && Given(kOptRange))
      for (int32_t j = 0; j < n; ++j) start_[j] = (constraint_.lower[j] + constraint_.upper[j]) / 2;
  }

  objective_.emplace(f_);
  if (ranged_) {
    admissible_.emplace(g_);
    // This points into the object itself, so a copy of the call made after Prepare would still
    // refer to the original's admissible_.
    constraint_.admissible = &*admissible_;
    // Only a start taken from the script can lie outside; a midpoint cannot, and the default ones
    // are not tested against the ranges.
    if (start_given && !InsideRanges(start_.data(), n, constraint_.lower, constraint_.upper))
      return kListOutOfBounds;
    // Evaluate may change the point it receives, so start_ itself is not passed.
    std::vector<double> scratch = start_;
    const double at_start = admissible_->Evaluate(scratch.data());
    // Evaluating g runs user code, which may raise a run error; its value then says nothing about
    // the start and no second error is reported.
    if (ext::RunErrorPending()) return std::nullopt;
    if (at_start == 0) return kListOutOfBounds;
  }
  return 0;
}

double ListSearchCall::Finish(const std::vector<ListPoint>& minima, int64_t longest_list,
                              int64_t most_iterations) {
  const int32_t n = n_;
  const std::vector<OutputPoint> shown = FirstPoints(minima, count_);
  const int64_t printed = out_ ? PrintPoints(shown, n) : 0;
  int64_t stored = 0;
  if (has_array_ && ext::DecodeRealArray(Value(kOptArray), array_)) {  // it may have gone meanwhile
    const int64_t next = StorePoints(array_, array_begin_, shown, n);
    // Each stored point takes n + 1 reals. With n = 2, a begin of 5 and a next index of 11, two
    // points were stored.
    stored = (next - array_begin_) / (n + 1);
    if (Given(kOptArrayBegin)) xx_[options_.at[kOptArrayBegin]] = static_cast<double>(next);
  }
  double* starter = Given(kOptStarter) ? xx_ + options_.at[kOptStarter] : nullptr;
  // Without a minimum the starter slots keep the values the script passed in.
  if (starter && !minima.empty()) {
    std::copy(minima[0].x.begin(), minima[0].x.end(), starter);
    starter[n] = minima[0].value;
  }
  if (Given(kOptBuf)) xx_[options_.at[kOptBuf]] = static_cast<double>(longest_list);
  if (Given(kOptIt)) xx_[options_.at[kOptIt]] = static_cast<double>(most_iterations);

  // The array decides the result even when nothing could be stored, which gives 0; the printed
  // count matters only without an array.
  if (has_array_) return static_cast<double>(stored);
  if (printed > 0) return static_cast<double>(printed);
  return minima.empty() ? 0 : 1;
}

}  // namespace numora::qnopt
