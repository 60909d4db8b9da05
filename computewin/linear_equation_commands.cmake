# The linear-equation commands of the computation window and the table of
# their items.
numora_library(numora_linear_equation_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_equation_commands.cpp
  PUBLIC numora_task_command_steps numora_linear_solvers numora_matrix)
