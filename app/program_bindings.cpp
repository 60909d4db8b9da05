/*
 * Joins the tables of commands and windows that the modules supply to the program. Three constant
 * arrays hold the functions returning these tables, one array each for the main window, the
 * computation window and the window factories. BindProgram walks the arrays in turn and hands each
 * returned table to the binder of its kind. As the arrays hold functions and not finished tables,
 * no table is asked for until BindProgram runs.
 */
#include "app/program_bindings.h"

#include "analysis/condition_commands.h"
#include "analysis/correlation_commands.h"
#include "analysis/curve_fitting_commands.h"
#include "analysis/data_processing_bindings.h"
#include "analysis/decomposition_commands.h"
#include "analysis/forecast_commands.h"
#include "analysis/function_commands.h"
#include "analysis/function_window.h"
#include "analysis/matrix_commands.h"
#include "analysis/series_fill_commands.h"
#include "analysis/statistics_commands.h"
#include "analysis/two_range_commands.h"
#include "computewin/allocation_commands.h"
#include "computewin/assignment_commands.h"
#include "computewin/decision_commands.h"
#include "computewin/handoff_commands.h"
#include "computewin/linear_equation_commands.h"
#include "computewin/lp_commands.h"
#include "computewin/markov_forecast_command.h"
#include "computewin/network_commands.h"
#include "computewin/network_distance_commands.h"
#include "computewin/regression_task_commands.h"
#include "computewin/settings_decimals.h"
#include "computewin/task_grid_commands.h"
#include "computewin/task_window.h"
#include "computewin/weighted_mean_command.h"
#include "core/file_menu_commands.h"
#include "core/formula_plot_command.h"
#include "core/grid_edit_bindings.h"
#include "core/info_windows.h"
#include "core/main_window.h"
#include "core/parameter_dialog_windows.h"
#include "core/report_windows.h"
#include "scripthost/script_window.h"

namespace numora {

namespace {

// The main window's items, module by module.
constexpr CommandTable (*kMainWindowBindings[])() = {
    MainWindowCommands,    FileMenuCommands,     GridEditCommands,    DataProcessingCommands,
    SeriesFillCommands,    StatisticsCommands,   ConditionCommands,   TwoRangeCommands,
    CorrelationCommands,   CurveFittingCommands, ForecastCommands,    MatrixCommands,
    DecompositionCommands, FunctionCommands,     FormulaPlotCommands, HandOffCommands,
};

// The computation window's items, module by module.
constexpr TaskCommandTable (*kTaskWindowBindings[])() = {
    TaskWindowCommands,   TaskGridCommands,       LinearEquationCommands, RegressionTaskCommands,
    WeightedMeanCommands, MarkovForecastCommands, NetworkCommands,        NetworkDistanceCommands,
    LpCommands,           AllocationCommands,     DecisionCommands,       AssignmentCommands,
};

// The windows start-up creates besides the main window (their order is
// start-up's own).
constexpr WindowFactoryTable (*kWindowFactories[])() = {
    ReportWindowFactories,   InfoWindowFactories, ParameterDialogFactories,
    FunctionWindowFactories, TaskWindowFactories, ScriptWindowFactories,
};

}  // namespace

void BindProgram() {
  // A module is bound here only if its function stands in one of the arrays, so a new module needs
  // its header included above and an entry in the array of its window.
  for (const auto table : kMainWindowBindings) BindCommands(table());
  for (const auto table : kTaskWindowBindings) BindTaskCommands(table());
  // This registers the factories without creating a window here; main constructs ProgramWindows
  // after this function has returned, and that order must stay.
  for (const auto table : kWindowFactories) BindWindowFactories(table());
  BindTaskWindowDecimals();
}

}  // namespace numora
