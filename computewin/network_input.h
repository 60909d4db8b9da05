// Reading the network typed into the computation window's grid: one arc a
// row in three columns (start node, end node, value), nodes numbered 1 .. N
// with N the largest number used. A shape or node number the commands cannot
// take ends the command with its message.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "computewin/network_arcs.h"
#include "computewin/task_bench.h"
#include "platform/ui_service.h"

namespace numora {

// Messages that end a network command before it computes.
inline constexpr std::string_view kThreeColumnsMessage = "列数必须等于3！";
inline constexpr std::string_view kNoNodesMessage = "你的节点数为零，请重新选择数据！";
inline constexpr std::string_view kNegativeNodeMessage = "节点编号不能是负数，请重新输入数据！";
inline constexpr std::string_view kTooManyNodesMessage = "节点编号太大，超出了本软件的计算能力！";
// Node numbers above this are refused (the matrices are square in it).
inline constexpr int kMaxNetworkNode = 4000;

// A node cell: a whole number, empty is 0 (ConversionError otherwise).
int NodeNumber(const TaskBench& tb, int col, int row);

// The three-column check, the arcs and the node checks, after the command's
// own selection prologue and empty-grid check. `value` reads the third cell
// of a row. Empty when a message ended the command.
template <class Value, class ReadValue>
std::optional<ArcList<Value>> ReadArcList(TaskBench& tb, ReadValue value) {
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (cols != 3) {
    Ui().ShowMessage(kThreeColumnsMessage);
    return std::nullopt;
  }
  ArcList<Value> arcs;
  arcs.rows = rows;
  arcs.start.assign(rows + 2, 0);
  arcs.end.assign(rows + 2, 0);
  arcs.value.assign(rows + 2, Value{});
  for (int r = 1; r <= rows; ++r) {
    arcs.start[r] = NodeNumber(tb, 1, r);
    arcs.end[r] = NodeNumber(tb, 2, r);
    arcs.value[r] = value(r);
  }
  int lowest = 0;
  for (int r = 1; r <= rows; ++r) {
    arcs.nodes = std::max({arcs.nodes, arcs.start[r], arcs.end[r]});
    lowest = std::min({lowest, arcs.start[r], arcs.end[r]});
  }
  if (lowest < 0) {
    Ui().ShowMessage(kNegativeNodeMessage);
    return std::nullopt;
  }
  if (arcs.nodes > kMaxNetworkNode) {
    Ui().ShowMessage(kTooManyNodesMessage);
    return std::nullopt;
  }
  if (arcs.nodes == 0) {
    Ui().ShowMessage(kNoNodesMessage);
    return std::nullopt;
  }
  return arcs;
}

// The whole frame before computing: the window selection prologue, the
// empty-grid check ("你还没有选择数据！") and ReadArcList.
template <class Value, class ReadValue>
std::optional<ArcList<Value>> ReadNetwork(TaskBench& tb, ReadValue value) {
  tb.SelectTaskBlock();
  if (tb.DataRows() < 0 && tb.DataCols() < 0) {
    Ui().ShowMessage(kNoDataMessage);
    return std::nullopt;
  }
  return ReadArcList<Value>(tb, value);
}

// Arc values read as 32-bit reals (lengths, capacities).
float ArcLength(const TaskBench& tb, int row);

// ReadArcList and ReadNetwork with the values read by ArcLength.
std::optional<ArcList<float>> ReadArcLengths(TaskBench& tb);
std::optional<ArcList<float>> ReadNetworkLengths(TaskBench& tb);

}  // namespace numora
