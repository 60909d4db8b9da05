numora_add_benchmark(regression_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/regression_bench.cpp LIBS numora_regression)
