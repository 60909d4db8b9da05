numora_add_gtest(table_file_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_file_test.cpp LIBS numora_table_commands)
