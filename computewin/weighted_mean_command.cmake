# The weighted-mean command of the computation window, with the table of its item.
numora_library(numora_weighted_mean_command STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/weighted_mean_command.cpp
  PUBLIC numora_task_command_steps)
