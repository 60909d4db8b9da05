# The two-block commands of the main window and the table of their menu items.
numora_library(numora_two_range_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/two_range_commands.cpp
  PUBLIC numora_workbench numora_matrix numora_two_range_kernels numora_statistics_tables)
