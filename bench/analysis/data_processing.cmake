numora_add_benchmark(data_processing_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_processing_bench.cpp
                     LIBS numora_data_processing_commands numora_divisors
                          numora_ui_testing)
