# Qt-free: the computation window's block sorts.
numora_library(numora_selection_sorts STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/selection_sorts.cpp
  PUBLIC numora_arrays)
