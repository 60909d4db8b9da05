// The assignment command of the computation window (运筹分析 > 指派问题):
// pairs the persons of the grid's rows with the tasks of its columns by the
// Hungarian method, falling back on the assignment solved as a linear
// programme when the method finds no pairing. Bound to its item (YCFX7) when
// this module is linked.
#pragma once

#include <string_view>

#include "computewin/task_bench.h"

namespace numora {

class TaskBench;

inline constexpr std::string_view kAssignmentTooLargeMessage = "在规定次数内找不到有用的解！";
// The linear programme takes persons below these numbers.
inline constexpr int kAssignmentLpLimitWithLibrary = 70;
inline constexpr int kAssignmentLpLimit = 40;

void YCFX7Click(TaskBench& tb);  // 指派问题

// The computation window's assignment item and its command.
TaskCommandTable AssignmentCommands();

}  // namespace numora
