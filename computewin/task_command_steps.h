// Steps the computation window's commands share: the numbered captions of
// their reports, and the checks and corners of the commands that compute
// with the whole grid.
#pragma once

#include <string>
#include <string_view>

namespace numora {

class TaskBench;

// The prefix followed by k in decimal: "X3", "方案12", "R0".
std::string Numbered(std::string_view prefix, long long k);

// The line of 25 blanks that ends a part of a notepad report.
inline constexpr std::string_view kReportBlankLine = "                         ";

// The window selection prologue, then the corners over the whole data area
// (rows 1..R, columns 1..C): what the data is read relative to.
void CornersOverDataArea(TaskBench& tb);

// Whether a rows x cols table is there to compute with: an empty grid ends
// the command silently, a single cell after the no-selection message.
bool HasTable(int rows, int cols);

}  // namespace numora
