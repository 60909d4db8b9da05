/*
 * Both entry points run one routine that differs only in the function name, the ranged flag and
 * the default step count. Options are read over the defaults and checked before anything is
 * prepared, then the scan's minima go to Finish.
 */
#include "extensions/opt/gopt.h"

#include <algorithm>
#include <new>

#include "extensions/opt/coordinate_scan.h"
#include "extensions/opt/list_search_call.h"

namespace numora::qnopt {

namespace {

double Search(bool ranged, int32_t m, double* xx, void* caller) {
  ListSearchCall call(ranged ? u"qnopt::RGOpt" : u"qnopt::GOpt", ranged, m, xx, caller);
  const std::optional<int32_t> begun = call.Begin({kOptStep, kOptDeep});
  if (!begun) return 0;
  if (*begun) return call.Fail(*begun);

  ScanSettings s;
  s.steps = ranged ? 100 : 1000;
  call.ReadShared(s);
  // Clamping to -1..3 keeps a bad mode just outside the accepted 0..2 through the narrowing cast;
  // 4294967297 would otherwise wrap to 1 and pass.
  if (call.Given(kOptMode))
    s.mode = static_cast<int32_t>(std::clamp<int64_t>(TruncatedCount(call.Value(kOptMode)), -1, 3));
  if (call.Given(kOptStep)) s.step_factor = call.Value(kOptStep);
  // With 0.25, a list entry last scanned at E = 0.8 is scanned again once E is below 0.6.
  if (call.Given(kOptFast)) s.revisit = call.Value(kOptFast);
  if (call.Given(kOptDeep)) s.circles = call.Value(kOptDeep) != 0;
  // Written so that NaN fails every test.
  if (!call.SharedValid(s, 2) || s.mode < 0 || s.mode > 2 || !(s.step_factor >= 1) ||
      !(s.revisit >= 0 && s.revisit <= 1))
    return call.Fail(kListOutOfBounds);

  try {
    const std::optional<int32_t> prepared = call.Prepare();
    if (!prepared) return 0;
    if (*prepared) return call.Fail(*prepared);
    const ScanOutcome result = CoordinateScan(call.objective(), call.n(), call.start(), s, call.constraint());
    return call.Finish(result.minima.Entries(), result.longest_list, result.most_iterations);
  } catch (const std::bad_alloc&) {
    return call.Fail(kListOutOfMemory);
  }
}

}  // namespace

double GOpt(int32_t m, double* xx, void* caller) { return Search(false, m, xx, caller); }
double RGOpt(int32_t m, double* xx, void* caller) { return Search(true, m, xx, caller); }

}  // namespace numora::qnopt
