// The tasks the computation window "单独计算窗口" knows, as one table: the code
// a main-window command hands over, how that command copies its block, which
// menu of the window the task shows and which input template it writes.
//
// A code is menu group x 1000 + item x 10: the position of the command's menu
// among the main window's visible top menus and of the command in that menu.
// Four main-window commands send the code of another item (病态方程组,
// 全主元高斯消元法 and 求大型稀疏方程组的解 send 6010, 最短旅行线路 sends 11020).
// Qt-free.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace numora {

inline constexpr int TaskGaussElimination = 6010;
inline constexpr int TaskColumnPivotGauss = 6020;
inline constexpr int TaskLeastSquaresSolution = 6030;
inline constexpr int TaskGeneralizedSolution = 6040;
inline constexpr int TaskGeneralLinearSystem = 6050;
inline constexpr int TaskMultipleRegression = 8010;
inline constexpr int TaskQuadraticRegression = 8130;
inline constexpr int TaskWeightedMean = 9040;
inline constexpr int TaskMarkovForecast = 10050;
inline constexpr int TaskPert = 11010;
inline constexpr int TaskSpanningTree = 11020;
inline constexpr int TaskShortestPathOneWay = 11030;
inline constexpr int TaskLongestPathOneWay = 11040;
inline constexpr int TaskShortestPathTwoWay = 11050;
inline constexpr int TaskMaxFlow = 11060;
inline constexpr int TaskFacilityLocation = 11070;
inline constexpr int TaskLinearProgramming = 12010;
inline constexpr int TaskOptimalInvestment = 12020;
inline constexpr int TaskCargoAssembly = 12030;
inline constexpr int TaskCompetitiveStrategy = 12040;
inline constexpr int TaskDecisionAnalysis = 12050;
inline constexpr int TaskInputOutput = 12060;
inline constexpr int TaskAssignment = 12070;
inline constexpr int TaskTransportation = 12080;
inline constexpr int TaskKnapsackZeroOne = 12090;
inline constexpr int TaskKnapsackRepeat = 12100;

inline constexpr int TaskGroupLinearEquations = 6;
inline constexpr int TaskGroupRegression = 8;
inline constexpr int TaskGroupStatistics = 9;
inline constexpr int TaskGroupForecast = 10;
inline constexpr int TaskGroupProject = 11;
inline constexpr int TaskGroupOperations = 12;

// How a launcher copies the main grid's selected block into the window's grid.
enum class CopyLayout {
  Whole,         // the whole block
  TwoColumns,    // the block's first two columns (or the columns to its right)
  ThreeColumns,  // the same with three columns
  Network,       // a block exactly three columns wide, otherwise nothing
};

// The input template written into the window grid's row 0 and column 0.
enum class TaskTemplate {
  LinearEquations,
  Regression,
  WeightedMean,
  Markov,
  ProjectNetwork,  // PERT: the third column holds the activity times
  Network,         // the other network tasks: the third column holds amounts
  LinearProgram,
  Investment,
  CargoAssembly,
  Strategy,
  Decision,
  InputOutput,
  Assignment,
  Transportation,
  Knapsack,
};

struct TaskSpec {
  int code;
  CopyLayout layout;
  std::string_view group;  // the window's top menu the task shows ("FZQJ0")
  std::string_view item;   // the one item of that menu shown; empty: its items as designed
  TaskTemplate input_template;
};

// Every task in code order.
std::span<const TaskSpec> TaskTable();
// The task of a code; nullptr for a code the window does not know.
const TaskSpec* FindTask(int code);

// A main-window command that hands its block over, with the code it sends.
struct TaskLauncher {
  std::string_view item;  // main-window menu item ("FZQJ6")
  int code;
};

// The thirty launchers in menu order.
std::span<const TaskLauncher> TaskLaunchers();
// The code a main-window item sends; 0 when the item is not a launcher.
int LauncherTaskCode(std::string_view item);

// The window's six analysis menus, of which a task leaves one visible.
inline constexpr std::array<std::string_view, 6> kTaskGroupMenus{"FZQJ0", "HGFX0", "TJFX0",
                                                                 "YUZE0", "XMFX0", "YCFX0"};

}  // namespace numora
