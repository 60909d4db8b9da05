# The regression commands of the computation window, with the table of their items.
numora_library(numora_regression_task_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/regression_task_commands.cpp
  PUBLIC numora_task_command_steps numora_regression)
