# SimOpt through the real engine against scipy's fmin.
numora_add_benchmark(simopt_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/simopt_bench.cpp LIBS ${CMAKE_DL_LIBS})
target_compile_definitions(simopt_bench PRIVATE NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}")
add_dependencies(simopt_bench tavrix_kernel tavrix_module qndata_extension qnopt_library)
