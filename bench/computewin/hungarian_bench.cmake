numora_add_benchmark(hungarian_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/hungarian_bench.cpp LIBS numora_hungarian)
