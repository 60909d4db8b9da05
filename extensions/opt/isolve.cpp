/*
 * Solves in a fixed sequence: decode the function, parse the options, check their values, lay out
 * the parameters, search, then print and store. The parameter block reached through f.params is
 * working storage for the whole call: it is zeroed, filled from the options, shifted to open a
 * place for the unknown, and read again when the results are assembled. Printing and storing both
 * work from one flat buffer of points, so they show the same numbers.
 */
#include "extensions/opt/isolve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "extensions/common/data_extension.h"
#include "extensions/common/run_error.h"
#include "extensions/opt/option_parser.h"
#include "extensions/opt/result_array.h"
#include "extensions/opt/result_output.h"
#include "extensions/opt/root_search.h"

namespace numora::qnopt {

namespace {

constexpr const char16_t* kName = u"qnopt::isolve";
constexpr int32_t kLevel = 2;

// These numbers are what Fail reports to the caller, so changing one changes the visible error
// code.
enum ErrorCode : int32_t {
  kNotAFunction = 1,
  kNoParameters = 2,
  kAssignsToParameters = 3,
  kWrongCount = 4,
  kNotAccepted = 5,
  kOutOfBounds = 6,
};

double Fail(int32_t code, void* caller) { return ext::RunError(kLevel, kName, code, caller); }

}  // namespace

double isolve(int32_t m, double* xx, void* caller) {
  if (ext::RunErrorPending()) return 0;
  if (m < 0) return Fail(kWrongCount, caller);

  ext::UserFunction f;
  if (!ext::DecodeFunction(xx[0], f)) return Fail(kNotAFunction, caller);
  if (f.param_code < 0) return Fail(kNoParameters, caller);
  if (ext::AssignsToParameters(f)) return Fail(kAssignsToParameters, caller);
  const int32_t pc = f.param_code;
  double* params = f.params;
  // param_code is the index of the last parameter, so there are pc + 1 values to clear. Parameters
  // stay 0 unless optpara sets them.
  std::fill(params, params + pc + 1, 0.0);

  OptionGrammar grammar;
  grammar.Accept({kOptMax, kOptEps, kOptSameEps, kOptArray, kOptArrayBegin, kOptRange, kOptMin0, kOptStarter,
                  kOptPara, kOptThis, kOptOut, kOptNum, kOptSameAbs, kOptExact});
  grammar.range_values = 2;
  grammar.starter_values = 1;  // read and left alone
  grammar.para_values = pc;
  ParsedOptions options;
  if (const int32_t code =
          ParseErrorCode(ParseOptions(grammar, m, xx, 1, options), kNotAccepted, kWrongCount))
    return Fail(code, caller);
  // Use only after Given has confirmed the option. It yields the first value; further values of
  // the same option follow it in xx, as the upper range bound does.
  const auto value = [&](OptionCode c) { return xx[options.at[c]]; };
  if (options.Given(kOptPara))
    for (int32_t j = 0; j < pc; ++j) params[1 + j] = xx[options.at[kOptPara] + j];

  RootSearchSettings settings;
  RootAcceptance& accept = settings.accept;
  int64_t this_index = 0;
  bool out = true;
  double array_handle = 0;
  int64_t array_begin = 0;
  if (options.Given(kOptRange)) {
    accept.lower = value(kOptRange);
    accept.upper = xx[options.at[kOptRange] + 1];
  }
  if (options.Given(kOptMin0)) settings.min0 = value(kOptMin0);
  if (options.Given(kOptMax)) settings.grid_points = TruncatedCount(value(kOptMax));
  if (options.Given(kOptNum)) accept.capacity = TruncatedCount(value(kOptNum));
  if (options.Given(kOptExact)) accept.exact = SwitchOn(value(kOptExact));
  if (options.Given(kOptEps)) accept.eps = value(kOptEps);
  if (options.Given(kOptSameEps)) accept.same_eps = value(kOptSameEps);
  if (options.Given(kOptSameAbs)) accept.same_abs = value(kOptSameAbs);
  if (options.Given(kOptOut)) out = SwitchOn(value(kOptOut));
  if (options.Given(kOptThis)) this_index = TruncatedCount(value(kOptThis));
  if (options.Given(kOptArray)) array_handle = value(kOptArray);
  if (options.Given(kOptArrayBegin)) array_begin = TruncatedCount(value(kOptArrayBegin));

  // Written so that NaN fails every test. An infinite bound has no grid to
  // scan up to.
  if (!CountsAreNumbers(options, xx) || !std::isfinite(accept.lower) || !std::isfinite(accept.upper) ||
      !(accept.upper > accept.lower) || !(settings.min0 > 0) || settings.grid_points < 10 || this_index < 0 ||
      this_index > pc || !(accept.eps > 0 && accept.eps < 1) ||
      !(accept.same_eps > 0 && accept.same_eps < 1) || !(accept.same_abs >= 0 && accept.same_abs < 1) ||
      accept.capacity < 1)
    return Fail(kOutOfBounds, caller);

  // The other parameters take every place but the one solved for.
  const auto solved = static_cast<int32_t>(this_index);
  // The pc given values were put in slots 1 to pc, and those up to the solved index now move down
  // by one. With pc = 2, values 5 and 7 and solved = 1, the slots 0, 5, 7 become 5, 5, 7; slot 1
  // is the unknown and its leftover 5 is not used in the results.
  for (int32_t j = 1; j <= solved; ++j) params[j - 1] = params[j];

  RootList roots(accept);
  SearchRoots(settings, ScriptRootFunction{f, solved}, roots);

  // Each root as the whole parameter vector with the root in its place,
  // followed by its residual.
  const int32_t n = pc + 1;
  const std::vector<RootEntry>& found = roots.Entries();
  // Each root takes n + 1 consecutive doubles, so two roots of a two-parameter function fill 6.
  // The printing loop and StoreResultPoints depend on this layout.
  std::vector<double> points;
  points.reserve(found.size() * (static_cast<size_t>(n) + 1));
  for (const RootEntry& root : found) {
    for (int32_t j = 0; j < n; ++j) points.push_back(j == solved ? root.x : params[j]);
    points.push_back(root.y);
  }

  if (out)
    for (size_t k = 0; k < found.size(); ++k) {
      const double* point = points.data() + k * (static_cast<size_t>(n) + 1);
      PrintResultPoint(point, n, point[n], false);
    }

  ext::RealArray array;
  // Without a usable array or with a negative start index, storing is skipped without an error,
  // and the slot of optarraybegin keeps its value. Otherwise that slot receives the index returned
  // by StoreResultPoints, so a later call can continue from there.
  if (array_handle != 0 && array_begin >= 0 && ext::DecodeRealArray(array_handle, array)) {
    const int64_t next = StoreResultPoints(array.data, array.count, array_begin, n, points.data(),
                                           static_cast<int64_t>(found.size()));
    if (options.Given(kOptArrayBegin)) xx[options.at[kOptArrayBegin]] = static_cast<double>(next);
  }
  // Counts the roots found, whether or not they were printed or stored.
  return static_cast<double>(found.size());
}

}  // namespace numora::qnopt
