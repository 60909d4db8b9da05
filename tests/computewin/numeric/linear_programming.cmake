numora_add_gtest(linear_programming_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_programming_test.cpp
                 LIBS numora_simplex)
