# Qt-free: assignment by the Hungarian method.
numora_library(numora_hungarian STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hungarian_assignment.cpp
  PUBLIC numora_arrays)
