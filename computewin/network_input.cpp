/*
 * Supplies the cell readers that ReadArcList calls for each row, and fixes its value type to float
 * for lengths and long double for durations.
 */
#include "computewin/network_input.h"

#include <string>

#include "platform/grid_document.h"
#include "platform/number_text.h"

namespace numora {

int NodeNumber(const TaskBench& tb, int col, int row) {
  const std::string text = tb.Document().Cell(col, row);
  return text.empty() ? 0 : StrToInt(text);
}

namespace {

float ArcLength(const TaskBench& tb, int row) { return tb.ValueSingle(3, row); }

long double ActivityDuration(const TaskBench& tb, int row) {
  if (tb.Document().Cell(3, row).empty()) return 0;
  const long double d = tb.Value(3, row);
  // PERT leaves out arcs whose value is not above 0, so 1e-9 keeps a typed 0 listed; its report
  // prints values up to 1e-8 as 0.
  return d == 0 ? 1e-9L : d;
}

}  // namespace

NetworkReading<float> ReadArcLengths(const TaskBench& tb) {
  return ReadArcList(tb, ArcLength);
}

NetworkReading<long double> ReadActivityDurations(const TaskBench& tb) {
  return ReadArcList(tb, ActivityDuration);
}

}  // namespace numora
