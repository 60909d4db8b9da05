numora_add_benchmark(linear_programming_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_programming_bench.cpp
                     LIBS numora_simplex numora_lp_bridge numora_platform)
add_dependencies(linear_programming_bench lp_linear_op)
target_compile_definitions(linear_programming_bench PRIVATE NUMORA_LP_FOLDER="${NUMORA_BIN_DIR}")
