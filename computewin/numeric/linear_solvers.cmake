# Qt-free: solvers for systems of linear equations.
numora_library(numora_linear_solvers STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_solvers.cpp
          ${CMAKE_CURRENT_LIST_DIR}/refined_solve.cpp
          ${CMAKE_CURRENT_LIST_DIR}/least_squares.cpp
  PUBLIC numora_arrays)
