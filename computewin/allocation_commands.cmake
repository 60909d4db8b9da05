# The allocation and knapsack commands of the computation window and the
# table of their items.
numora_library(numora_allocation_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/allocation_commands.cpp
  PUBLIC numora_task_command_steps numora_allocation_routines)
