numora_add_benchmark(table_file_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_file_bench.cpp
                     LIBS numora_table_commands numora_grid numora_ui_testing)
