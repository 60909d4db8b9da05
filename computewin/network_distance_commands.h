// The undirected network commands of the computation window (menu 项目分析):
// distances from a base node, facility location, maximum flow and the
// travelling route. Each reads the window's whole grid as a list of links,
// one a row (start node, end node, length or capacity), and reports in the
// report notepad. They are bound to their items (XMFX5 .. XMFX8) when this
// module is linked.
#pragma once

#include <string_view>

#include "computewin/network_input_messages.h"
#include "computewin/task_bench.h"

namespace numora {

class TaskBench;

inline constexpr std::string_view kBrokenNetworkMessage = "网络中存在断路，请重新检查后再计算！     ";
inline constexpr std::string_view kNoClosedRouteMessage = "网络中存在断路或独路!";
// The travelling route's search ran out of its budget without a tour.
inline constexpr std::string_view kNoTourFoundMessage = "在规定次数内找不到有用的解！";

void XMFX5Click(TaskBench& tb);  // 双向最短路径
void XMFX6Click(TaskBench& tb);  // 网络最大流
void XMFX7Click(TaskBench& tb);  // 选址计算
void XMFX8Click(TaskBench& tb);  // 最短旅行线路

// The computation window's distance items and their commands.
TaskCommandTable NetworkDistanceCommands();

}  // namespace numora
