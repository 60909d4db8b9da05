numora_add_benchmark(example_index_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/example_index_bench.cpp
                     LIBS numora_script_reference)
