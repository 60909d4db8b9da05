numora_add_gtest(equation_pages_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/equation_pages_test.cpp
                 LIBS numora_equation_pages)
