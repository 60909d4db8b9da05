# The math library's functions (mmul, Sum, Sin) through the engine against numpy.
numora_add_benchmark(math_functions_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/math_functions_bench.cpp
                     LIBS ${CMAKE_DL_LIBS})
target_compile_definitions(math_functions_bench PRIVATE NUMORA_BIN_DIR="${NUMORA_BIN_DIR}"
                                                        NUMORA_DLL_DIR="${NUMORA_DLL_DIR}")
add_dependencies(math_functions_bench tavrix_kernel tavrix_module qndata_extension qnmath_library)
