# The series fill command and the table of its menu item.
add_library(numora_series_fill_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/series_fill_commands.cpp)
target_link_libraries(numora_series_fill_commands
  PUBLIC numora_workbench numora_series_fill numora_parameter_dialog_windows)
