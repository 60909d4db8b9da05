/*
 * Runs both the plain and the ranged grid-walk minimisation through one routine, which differ only
 * in the flag given to ListSearchCall. The grid is sized from the requested points, the steps and
 * the dimension, so this must wait until the arguments are bound and the settings tested.
 * Preparation, search and write-back follow.
 */
#include "extensions/opt/oneopt.h"

#include <algorithm>
#include <new>
#include <optional>

#include "extensions/opt/list_search_call.h"
#include "extensions/opt/snake_grid.h"
#include "extensions/opt/snake_search.h"

namespace numora::qnopt {

namespace {

double Search(bool ranged, int32_t m, double* xx, void* caller) {
  ListSearchCall call(ranged ? u"qnopt::ROneOpt" : u"qnopt::OneOpt", ranged, m, xx, caller);
  const std::optional<int32_t> begun = call.Begin({kOptMaxMax, kOpt0});
  // No value means that a run error is already pending, so the call returns without raising
  // another.
  if (!begun) return 0;
  if (*begun) return call.Fail(*begun);

  SnakeSearchSettings s;
  int64_t requested = kDefaultWalkGridPoints;
  call.ReadShared(s);
  if (call.Given(kOptMaxMax)) requested = TruncatedCount(call.Value(kOptMaxMax));
  if (call.Given(kOptMode)) s.centres = TruncatedCount(call.Value(kOptMode));
  if (call.Given(kOptFast)) s.fast = SwitchOn(call.Value(kOptFast));
  // The keyword's presence alone switches refinement off; no value is read.
  if (call.Given(kOpt0)) s.refine = false;
  if (!call.SharedValid(s, 3) || requested < 3 || s.centres < 0) return call.Fail(kListOutOfBounds);
  const std::optional<WalkGrid> grid = WalkGridFor(requested, s.steps, call.n());
  if (!grid) return call.Fail(kListOutOfBounds);
  s.side = grid->side;
  s.total = grid->total;

  // Prepare, the search and Finish all build vectors, so running out of memory in them ends as a
  // run error.
  try {
    const std::optional<int32_t> prepared = call.Prepare();
    if (!prepared) return 0;
    if (*prepared) return call.Fail(*prepared);
    const SnakeOutcome result = SnakeSearch(call.objective(), call.n(), call.start(), s, call.constraint());
    return call.Finish(result.minima.Entries(), result.longest_list, result.most_iterations);
  } catch (const std::bad_alloc&) {
    return call.Fail(kListOutOfMemory);
  }
}

}  // namespace

double OneOpt(int32_t m, double* xx, void* caller) { return Search(false, m, xx, caller); }
double ROneOpt(int32_t m, double* xx, void* caller) { return Search(true, m, xx, caller); }

}  // namespace numora::qnopt
