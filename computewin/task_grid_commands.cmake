# The computation window's document commands (file, edit, data processing,
# system, help) and the table of its items. The grid editing,
# system and help items run the main window's commands found by item name.
add_library(numora_task_grid_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/task_grid_commands.cpp)
target_link_libraries(numora_task_grid_commands
  PUBLIC numora_task_bench numora_table_commands numora_data_processing numora_series_fill_commands numora_selection_sorts
         numora_grid)
set_target_properties(numora_task_grid_commands PROPERTIES AUTOMOC OFF)
