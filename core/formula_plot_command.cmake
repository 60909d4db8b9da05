# The formula plot's launcher in the function menu and its table. The chart
# window comes from numora_info_windows, which the program links.
add_library(numora_formula_plot_command STATIC ${CMAKE_CURRENT_LIST_DIR}/formula_plot_command.cpp)
target_link_libraries(numora_formula_plot_command PUBLIC numora_chart_logic numora_workbench Qt6::Widgets Qt6::Charts)
