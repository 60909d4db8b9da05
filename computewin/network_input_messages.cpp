/*
 * Turns reading faults into user messages and gives commands one call that selects the grid block,
 * reads its lengths and reports a failure.
 */
#include "computewin/network_input_messages.h"

namespace numora {

std::string_view NetworkFaultMessage(NetworkFault fault) {
  switch (fault) {
    case NetworkFault::kNone:
      break;
    case NetworkFault::kNotThreeColumns:
      return kThreeColumnsMessage;
    case NetworkFault::kNegativeNode:
      return kNegativeNodeMessage;
    case NetworkFault::kTooManyNodes:
      return kTooManyNodesMessage;
    case NetworkFault::kNoNodes:
      return kNoNodesMessage;
  }
  // Reached for kNone, whose case only breaks out of the switch.
  return {};
}

bool NetworkSelected(TaskBench& tb) {
  tb.SelectTaskBlock();
  if (tb.DataRows() < 0 && tb.DataCols() < 0) {
    Ui().ShowMessage(kNoDataMessage);
    return false;
  }
  return true;
}

std::optional<ArcList<float>> ReadNetworkLengths(TaskBench& tb) {
  // Selection goes first because the reading takes its row and column counts from the bench.
  if (!NetworkSelected(tb)) return std::nullopt;
  return AcceptedNetwork(ReadArcLengths(tb));
}

}  // namespace numora
