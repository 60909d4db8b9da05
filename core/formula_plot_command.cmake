# The formula plot's launcher in the function menu and its table. The chart
# window comes from numora_info_windows, which the program links.
numora_library(numora_formula_plot_command STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formula_plot_command.cpp
  PUBLIC numora_chart_logic numora_workbench Qt6::Widgets Qt6::Charts)
