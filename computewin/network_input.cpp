#include "computewin/network_input.h"

#include <string>

#include "platform/grid_document.h"
#include "platform/number_text.h"

namespace numora {

int NodeNumber(const TaskBench& tb, int col, int row) {
  const std::string text = tb.Document().Cell(col, row);
  return text.empty() ? 0 : StrToInt(text);
}

float ArcLength(const TaskBench& tb, int row) { return tb.ValueSingle(3, row); }

std::optional<ArcList<float>> ReadArcLengths(TaskBench& tb) {
  return ReadArcList<float>(tb, [&tb](int r) { return ArcLength(tb, r); });
}

std::optional<ArcList<float>> ReadNetworkLengths(TaskBench& tb) {
  return ReadNetwork<float>(tb, [&tb](int r) { return ArcLength(tb, r); });
}

}  // namespace numora
