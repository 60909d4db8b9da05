// The messages that end a network command before it computes, and the
// command side of reading the network: the window's selection, then the
// reading of network_input.h with its fault shown as a message.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "computewin/network_input.h"
#include "computewin/task_bench.h"
#include "platform/ui_service.h"

namespace numora {

inline constexpr std::string_view kThreeColumnsMessage = "列数必须等于3！";
inline constexpr std::string_view kNoNodesMessage = "你的节点数为零，请重新选择数据！";
inline constexpr std::string_view kNegativeNodeMessage = "节点编号不能是负数，请重新输入数据！";
inline constexpr std::string_view kTooManyNodesMessage = "节点编号太大，超出了本软件的计算能力！";

// The message of a fault (empty for kNone).
std::string_view NetworkFaultMessage(NetworkFault fault);

// The arcs of a reading, or nothing after the message of its fault.
template <class Value>
std::optional<ArcList<Value>> AcceptedNetwork(NetworkReading<Value> reading) {
  if (reading.fault != NetworkFault::kNone) {
    Ui().ShowMessage(NetworkFaultMessage(reading.fault));
    return std::nullopt;
  }
  return std::move(reading.arcs);
}

// The window's selection prologue and the empty-grid check ("你还没有选择数据！");
// false after its message.
bool NetworkSelected(TaskBench& tb);

// NetworkSelected, then the arc lengths accepted.
std::optional<ArcList<float>> ReadNetworkLengths(TaskBench& tb);

}  // namespace numora
