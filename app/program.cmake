# The program: main() over the one list that binds every module's commands
# and windows (program_bindings.cpp), which links every module it names.
numora_library(numora_program_bindings STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_bindings.cpp
  PUBLIC numora_main_window numora_file_menu numora_grid_edit_bindings numora_data_processing_commands
         numora_series_fill_commands numora_statistics_commands numora_condition_commands
         numora_two_range_commands numora_correlation_commands numora_curve_fitting_commands
         numora_forecast_commands numora_matrix_commands numora_decomposition_commands numora_function_commands numora_function_window
         numora_formula_plot_command numora_handoff_commands numora_task_window numora_task_grid_commands
         numora_linear_equation_commands numora_regression_task_commands numora_weighted_mean_command
         numora_markov_forecast_command numora_network_commands numora_network_distance_commands
         numora_lp_commands numora_allocation_commands numora_decision_commands numora_assignment_commands
         numora_settings_decimals numora_report_window_bindings numora_info_windows
         numora_parameter_dialog_factories numora_script_window)

numora_program_sources(${CMAKE_CURRENT_LIST_DIR}/main.cpp)
numora_program_links(numora_program_bindings Qt6::Widgets)
