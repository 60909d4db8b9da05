numora_add_benchmark(descriptive_stats_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/descriptive_stats_bench.cpp
                     LIBS numora_descriptive_stats)
