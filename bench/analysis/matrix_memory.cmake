numora_add_benchmark(matrix_memory_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_memory_bench.cpp
                     LIBS "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_matrix_commands>"
                          "$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_two_range_commands>" numora_ui_testing)
