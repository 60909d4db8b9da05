# The main window's hand-off commands and the table of their items.
numora_library(numora_handoff_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/handoff_commands.cpp
  PUBLIC numora_task_bench)
