# The computation window's document commands (file, edit, data processing,
# system, help) and the table of its items. The grid editing,
# system and help items run the main window's commands found by item name.
numora_library(numora_task_grid_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/task_grid_commands.cpp
  PUBLIC numora_task_bench numora_table_commands numora_data_processing numora_series_fill_commands
         numora_selection_sorts)
