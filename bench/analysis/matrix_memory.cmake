numora_add_benchmark(matrix_memory_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_memory_bench.cpp
                     LIBS numora_matrix_commands
                          numora_two_range_commands numora_ui_testing)
