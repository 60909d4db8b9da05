numora_add_gtest(expression_parser_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/expression_parser_test.cpp
                 LIBS numora_parser)
