// The network commands of the computation window (menu 项目分析): each reads
// the window's whole grid as a list of arcs, one a row (start node, end node,
// value), and reports in the result window (PERT) or the report notepad.
// They are bound to their items (XMFX1 .. XMFX4) through the table below.
#pragma once

#include <string_view>

#include "computewin/network_input_messages.h"
#include "computewin/task_bench.h"

namespace numora {

class TaskBench;

// Messages after which PERT goes on and reports.
inline constexpr std::string_view kSmallDurationsMessage =
    "你选择的数据均小于0.00001，由于内部使用单精度运算，计算结果可能不准确！";
inline constexpr std::string_view kClosedLoopMessage = "网络中存在闭环，无法确定路径的总长度. ";
inline constexpr std::string_view kSeveralTargetsMessage =
    "网络中存在多个目标，本软件不适用于多目标网络，计算结果可能不准确. ";

void XMFX1Click(TaskBench& tb);  // PERT
void XMFX2Click(TaskBench& tb);  // 最小部分树
void XMFX3Click(TaskBench& tb);  // 单向最短路径
void XMFX4Click(TaskBench& tb);  // 单向最长路径

// The computation window's network items and their commands.
TaskCommandTable NetworkCommands();

}  // namespace numora
