# Qt-free: the dense simplex method for linear programmes.
numora_library(numora_simplex STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_programming.cpp
  PUBLIC numora_arrays)
