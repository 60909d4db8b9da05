// Reading the network typed into the computation window's grid: one arc a
// row in three columns (start node, end node, value), nodes numbered 1 .. N
// with N the largest number used. The reading says what it cannot take and
// shows nothing; the commands turn that into their messages
// (network_input_messages.h).
#pragma once

#include <algorithm>

#include "computewin/network_arcs.h"
#include "computewin/task_bench.h"

namespace numora {

// Node numbers above this are refused (the matrices are square in it).
inline constexpr int kMaxNetworkNode = 4000;

// What keeps a grid from being read as a network, in the order it is found.
enum class NetworkFault {
  kNone,
  kNotThreeColumns,
  kNegativeNode,
  kTooManyNodes,  // above kMaxNetworkNode
  kNoNodes,       // every node number 0 or empty
};

// The arcs read, or the fault that stopped the reading (arcs then unset or
// partly read).
template <class Value>
struct NetworkReading {
  ArcList<Value> arcs;
  NetworkFault fault = NetworkFault::kNone;
};

// A node cell: a whole number, empty is 0 (ConversionError otherwise).
int NodeNumber(const TaskBench& tb, int col, int row);

// The three-column check, the arcs and the node checks over the bench's data
// rows. `value(tb, r)` reads the third cell of row r. A cell that does not
// convert raises its ConversionError.
template <class Value>
NetworkReading<Value> ReadArcList(const TaskBench& tb, Value (*value)(const TaskBench&, int)) {
  NetworkReading<Value> reading;
  const int rows = tb.DataRows(), cols = tb.DataCols();
  if (cols != 3) {
    reading.fault = NetworkFault::kNotThreeColumns;
    return reading;
  }
  ArcList<Value>& arcs = reading.arcs;
  arcs.rows = rows;
  arcs.start.assign(rows + 2, 0);
  arcs.end.assign(rows + 2, 0);
  arcs.value.assign(rows + 2, Value{});
  for (int r = 1; r <= rows; ++r) {
    arcs.start[r] = NodeNumber(tb, 1, r);
    arcs.end[r] = NodeNumber(tb, 2, r);
    arcs.value[r] = value(tb, r);
  }
  int lowest = 0;
  for (int r = 1; r <= rows; ++r) {
    arcs.nodes = std::max({arcs.nodes, arcs.start[r], arcs.end[r]});
    lowest = std::min({lowest, arcs.start[r], arcs.end[r]});
  }
  if (lowest < 0)
    reading.fault = NetworkFault::kNegativeNode;
  else if (arcs.nodes > kMaxNetworkNode)
    reading.fault = NetworkFault::kTooManyNodes;
  else if (arcs.nodes == 0)
    reading.fault = NetworkFault::kNoNodes;
  return reading;
}

// ReadArcList with arc values read as 32-bit reals (lengths, capacities).
NetworkReading<float> ReadArcLengths(const TaskBench& tb);

// ReadArcList with PERT's activity durations: an empty cell is no arc (0), a
// typed 0 a dummy activity (1e-9), anything else the value as typed.
NetworkReading<long double> ReadActivityDurations(const TaskBench& tb);

}  // namespace numora
