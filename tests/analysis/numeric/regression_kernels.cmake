numora_add_gtest(regression_kernels_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/regression_kernels_test.cpp LIBS numora_regression)
numora_add_gtest(lad_correlation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/lad_correlation_test.cpp
                 LIBS numora_regression)
numora_add_gtest(hard_regression_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hard_regression_test.cpp
                 LIBS numora_regression)
numora_add_gtest(large_polynomial_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/large_polynomial_test.cpp
                 LIBS numora_regression)
numora_add_gtest(polynomial_passes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/polynomial_passes_test.cpp
                 LIBS numora_regression)
