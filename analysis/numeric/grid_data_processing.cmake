# Qt-free routines of the data-processing commands: the row sort by a key
# column.
numora_library(numora_grid_data_processing STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/row_sort.cpp
  PUBLIC numora_arrays)
