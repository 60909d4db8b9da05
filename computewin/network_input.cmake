# The reading of the network typed into the grid (no message boxes).
numora_library(numora_network_input STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_input.cpp
  PUBLIC numora_task_bench)
