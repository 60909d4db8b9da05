# Qt-free: allocation by dynamic programming, the knapsacks and the decision table.
numora_library(numora_allocation_routines STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/allocation_dp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/decision_table.cpp
  PUBLIC numora_arrays)
