/*
 * Maps a main-window item to a task code, and the code to the way its data is copied and its
 * window set up. LauncherTaskCode does the first step and FindTask the second, both by linear
 * search over constant tables. Several items may send one code, so a code does not tell which item
 * was used. The tables have static storage, so the returned spans and pointers stay valid.
 */
#include "computewin/task_codes.h"

#include <algorithm>

namespace numora {

namespace {

using L = CopyLayout;
using T = TaskTemplate;

// Codes must stay unique, because FindTask returns the first match and would hide a second row.
// Example: 12030 copies three columns, shows YCFX3 alone in menu YCFX0 and writes the
// CargoAssembly template.
constexpr TaskSpec kTasks[] = {
    {TaskGaussElimination, L::Whole, "FZQJ0", "", T::LinearEquations},
    {TaskColumnPivotGauss, L::Whole, "FZQJ0", "", T::LinearEquations},
    {TaskLeastSquaresSolution, L::Whole, "FZQJ0", "", T::LinearEquations},
    {TaskGeneralizedSolution, L::Whole, "FZQJ0", "", T::LinearEquations},
    {TaskGeneralLinearSystem, L::Whole, "FZQJ0", "", T::LinearEquations},
    {TaskMultipleRegression, L::Whole, "HGFX0", "", T::Regression},
    {TaskQuadraticRegression, L::Whole, "HGFX0", "", T::Regression},
    {TaskWeightedMean, L::Whole, "TJFX0", "", T::WeightedMean},
    {TaskMarkovForecast, L::Whole, "YUZE0", "", T::Markov},
    {TaskPert, L::Network, "XMFX0", "", T::ProjectNetwork},
    {TaskSpanningTree, L::Network, "XMFX0", "", T::Network},
    {TaskShortestPathOneWay, L::Network, "XMFX0", "", T::Network},
    {TaskLongestPathOneWay, L::Network, "XMFX0", "", T::Network},
    {TaskShortestPathTwoWay, L::Network, "XMFX0", "", T::Network},
    {TaskMaxFlow, L::Network, "XMFX0", "", T::Network},
    {TaskFacilityLocation, L::Network, "XMFX0", "", T::Network},
    {TaskLinearProgramming, L::Whole, "YCFX0", "YCFX1", T::LinearProgram},
    {TaskOptimalInvestment, L::Whole, "YCFX0", "YCFX2", T::Investment},
    {TaskCargoAssembly, L::ThreeColumns, "YCFX0", "YCFX3", T::CargoAssembly},
    {TaskCompetitiveStrategy, L::Whole, "YCFX0", "YCFX4", T::Strategy},
    {TaskDecisionAnalysis, L::Whole, "YCFX0", "YCFX5", T::Decision},
    {TaskInputOutput, L::Whole, "YCFX0", "YCFX6", T::InputOutput},
    {TaskAssignment, L::Whole, "YCFX0", "YCFX7", T::Assignment},
    {TaskTransportation, L::Whole, "YCFX0", "YCFX8", T::Transportation},
    {TaskKnapsackZeroOne, L::TwoColumns, "YCFX0", "YCFX9", T::Knapsack},
    {TaskKnapsackRepeat, L::TwoColumns, "YCFX0", "YCFX10", T::Knapsack},
};

// Codes are listed, not computed, since the number in an item name need not match its menu
// position: HGFX2 sends 8010 and HGFX16 sends 8130. Each code here needs a row in kTasks, or the
// hand-off copies nothing.
constexpr TaskLauncher kLaunchers[] = {
    {"FZQJ1", TaskGaussElimination},
    {"FZQJ2", TaskColumnPivotGauss},
    {"FZQJ3", TaskLeastSquaresSolution},
    {"FZQJ4", TaskGeneralizedSolution},
    {"FZQJ5", TaskGeneralLinearSystem},
    {"FZQJ6", TaskGaussElimination},
    {"FZQJ7", TaskGaussElimination},
    {"FZQJ8", TaskGaussElimination},
    {"HGFX2", TaskMultipleRegression},
    {"HGFX16", TaskQuadraticRegression},
    {"TJFX4", TaskWeightedMean},
    {"YUZE5", TaskMarkovForecast},
    {"XMFX1", TaskPert},
    {"XMFX2", TaskSpanningTree},
    {"XMFX3", TaskShortestPathOneWay},
    {"XMFX4", TaskLongestPathOneWay},
    {"XMFX5", TaskShortestPathTwoWay},
    {"XMFX6", TaskMaxFlow},
    {"XMFX7", TaskFacilityLocation},
    {"XMFX8", TaskSpanningTree},
    {"YCFX1", TaskLinearProgramming},
    {"YCFX2", TaskOptimalInvestment},
    {"YCFX3", TaskCargoAssembly},
    {"YCFX4", TaskCompetitiveStrategy},
    {"YCFX5", TaskDecisionAnalysis},
    {"YCFX6", TaskInputOutput},
    {"YCFX7", TaskAssignment},
    {"YCFX8", TaskTransportation},
    {"YCFX9", TaskKnapsackZeroOne},
    {"YCFX10", TaskKnapsackRepeat},
};

}  // namespace

std::span<const TaskSpec> TaskTable() { return kTasks; }

const TaskSpec* FindTask(int code) {
  // The search does not depend on the order of the rows.
  const auto it = std::find_if(std::begin(kTasks), std::end(kTasks),
                               [code](const TaskSpec& t) { return t.code == code; });
  return it == std::end(kTasks) ? nullptr : &*it;
}

std::span<const TaskLauncher> TaskLaunchers() { return kLaunchers; }

// Names must match in full, including case. "XMFX8" gives 11020, which FindTask resolves to the
// Network layout in menu XMFX0.
int LauncherTaskCode(std::string_view item) {
  for (const TaskLauncher& l : kLaunchers)
    if (l.item == item) return l.code;
  // Zero cannot be mistaken for a task, as the smallest code in the table is 6010.
  return 0;
}

}  // namespace numora
