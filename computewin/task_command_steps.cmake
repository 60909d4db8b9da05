# What the computation window's commands share: numbered captions and the
# whole-grid checks and corners.
numora_library(numora_task_command_steps STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/task_command_steps.cpp
  PUBLIC numora_task_bench)
