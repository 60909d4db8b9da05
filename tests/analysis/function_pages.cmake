numora_add_gtest(function_pages_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/function_pages_test.cpp
                 LIBS numora_function_pages)
