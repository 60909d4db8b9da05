numora_add_gtest(hungarian_assignment_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hungarian_assignment_test.cpp
                 LIBS numora_hungarian)
target_compile_definitions(hungarian_assignment_test PRIVATE
                           NUMORA_ASSIGNMENT_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/assignments_scipy.txt")
