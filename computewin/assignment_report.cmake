# The assignment report, and the assignment solved as a linear programme.
numora_library(numora_assignment_report STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/assignment_report.cpp
  PUBLIC numora_lp_formulation numora_task_command_steps)
