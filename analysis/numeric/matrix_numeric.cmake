# Qt-free: matrix kernels, decompositions and the singular value decomposition.
add_library(numora_matrix STATIC
  ${CMAKE_CURRENT_LIST_DIR}/condition_estimate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matrix_kernels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matrix_decompositions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matrix_svd.cpp)
target_link_libraries(numora_matrix PUBLIC numora_options numora_arrays)
