numora_add_gtest(eigen_routines_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/eigen_routines_test.cpp LIBS numora_eigen)
numora_add_gtest(eigen_hard_inputs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/eigen_hard_inputs_test.cpp LIBS numora_eigen)
numora_add_gtest(jacobi_rotation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/jacobi_rotation_test.cpp LIBS numora_eigen)
