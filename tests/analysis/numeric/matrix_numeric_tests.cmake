numora_add_gtest(matrix_kernels_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_kernels_test.cpp LIBS numora_matrix)
numora_add_gtest(matrix_decompositions_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_decompositions_test.cpp
                 LIBS numora_matrix)
