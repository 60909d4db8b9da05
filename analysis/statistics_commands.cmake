# The descriptive-statistics commands of the main window and the table of
# their menu items.
numora_library(numora_statistics_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/statistics_commands.cpp
  PUBLIC numora_workbench numora_descriptive_stats numora_statistics_tables)
