# The decision-table and input-output commands of the computation window and
# the table of their items.
numora_library(numora_decision_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/decision_commands.cpp
  PUBLIC numora_task_command_steps numora_allocation_routines numora_matrix numora_two_range_kernels)
