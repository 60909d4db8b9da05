# Qt-free: the routines of the two-block operations.
add_library(numora_two_range_kernels STATIC ${CMAKE_CURRENT_LIST_DIR}/two_range_kernels.cpp)
target_link_libraries(numora_two_range_kernels PUBLIC numora_options numora_arrays)
