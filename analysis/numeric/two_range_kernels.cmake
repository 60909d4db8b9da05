# Qt-free: the routines of the two-block operations.
numora_library(numora_two_range_kernels STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/two_range_kernels.cpp
  PUBLIC numora_arrays)
