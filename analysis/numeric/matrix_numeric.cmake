# Qt-free: matrix kernels, decompositions and the singular value decomposition.
numora_library(numora_matrix STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/condition_estimate.cpp
          ${CMAKE_CURRENT_LIST_DIR}/matrix_kernels.cpp
          ${CMAKE_CURRENT_LIST_DIR}/matrix_decompositions.cpp
          ${CMAKE_CURRENT_LIST_DIR}/matrix_svd.cpp
  PUBLIC numora_arrays)
