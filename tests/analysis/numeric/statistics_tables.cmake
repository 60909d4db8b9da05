numora_add_gtest(statistics_tables_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/statistics_tables_test.cpp
                 LIBS numora_statistics_tables)
