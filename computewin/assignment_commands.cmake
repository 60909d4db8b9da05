# 指派问题 and the table of its item.
numora_library(numora_assignment_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/assignment_commands.cpp
  PUBLIC numora_assignment_report numora_hungarian)
