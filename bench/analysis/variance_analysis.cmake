numora_add_benchmark(variance_analysis_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/variance_analysis_bench.cpp
                     LIBS numora_variance_analysis)
