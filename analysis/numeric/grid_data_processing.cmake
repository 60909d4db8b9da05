# Qt-free routines of the data-processing commands: the row sort by a key
# column.
add_library(numora_grid_data_processing STATIC
  ${CMAKE_CURRENT_LIST_DIR}/row_sort.cpp)
target_link_libraries(numora_grid_data_processing PUBLIC numora_options numora_arrays)
