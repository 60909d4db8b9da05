# solve and GOpt through the real engine against scipy's fsolve, brute and
# differential_evolution.
numora_add_benchmark(qnopt_search_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/search_bench.cpp LIBS ${CMAKE_DL_LIBS})
target_compile_definitions(qnopt_search_bench PRIVATE NUMORA_BIN_DIR="${NUMORA_BIN_DIR}"
                                                      NUMORA_DLL_DIR="${NUMORA_DLL_DIR}")
add_dependencies(qnopt_search_bench tavrix_kernel tavrix_module qndata_extension qnopt_library)
