numora_add_gtest(value_conditions_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/value_conditions_test.cpp
                 LIBS numora_value_conditions)
