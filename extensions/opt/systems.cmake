# Systems of nonlinear equations: sampling, simplex polishing on the residual
# and a secant iteration, as plain C++ (qnopt::solve runs on it).
numora_library(numora_qnopt_systems STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/complete_pivoting.cpp
          ${CMAKE_CURRENT_LIST_DIR}/secant_iteration.cpp
          ${CMAKE_CURRENT_LIST_DIR}/system_search.cpp
  PUBLIC numora_qnopt_sampling)
