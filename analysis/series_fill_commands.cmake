# The series fill command and the table of its menu item.
numora_library(numora_series_fill_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/series_fill_commands.cpp
  PUBLIC numora_workbench numora_series_fill numora_parameter_dialogs)
