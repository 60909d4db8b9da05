numora_add_gtest(matrix_kernels_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_kernels_test.cpp LIBS numora_matrix)
numora_add_gtest(matrix_decompositions_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_decompositions_test.cpp
                 LIBS numora_matrix)
numora_add_gtest(matrix_hard_inputs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_hard_inputs_test.cpp
                 LIBS numora_matrix numora_eigen numora_two_range_kernels numora_linear_solvers)
numora_add_gtest(scaled_matrix_inputs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/scaled_matrix_inputs_test.cpp
                 LIBS numora_matrix numora_linear_solvers)
