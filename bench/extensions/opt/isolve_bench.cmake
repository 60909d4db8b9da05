# isolve through the real engine against scipy's brentq scanning the same grids.
numora_add_benchmark(isolve_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/isolve_bench.cpp LIBS ${CMAKE_DL_LIBS})
target_compile_definitions(isolve_bench PRIVATE NUMORA_BIN_DIR="${NUMORA_BIN_DIR}" NUMORA_DLL_DIR="${NUMORA_DLL_DIR}")
add_dependencies(isolve_bench tavrix_kernel tavrix_module qndata_extension qnopt_library)
