numora_add_gtest(divisors_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/divisors_test.cpp LIBS numora_divisors)
