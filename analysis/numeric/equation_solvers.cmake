# Qt-free: the nonlinear system solvers and Muller's root finder.
numora_library(numora_equation_solvers STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nonlinear_system.cpp
          ${CMAKE_CURRENT_LIST_DIR}/muller_roots.cpp
  PUBLIC numora_arrays)
