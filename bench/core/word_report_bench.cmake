numora_add_benchmark(word_report_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/word_report_bench.cpp
                     LIBS numora_table_commands numora_ui_testing ZLIB::ZLIB)
