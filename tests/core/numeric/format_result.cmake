numora_add_gtest(format_result_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/format_result_test.cpp LIBS numora_format)
