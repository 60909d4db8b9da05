# The math library's element-wise functions (Sin, Cos, Exp, Ln) through the
# engine against numpy.
numora_add_benchmark(elementary_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/elementary_bench.cpp LIBS ${CMAKE_DL_LIBS})
target_compile_definitions(elementary_bench PRIVATE NUMORA_BIN_DIR="${NUMORA_BIN_DIR}"
                                                    NUMORA_DLL_DIR="${NUMORA_DLL_DIR}")
add_dependencies(elementary_bench tavrix_kernel tavrix_module qndata_extension qnmath_library)
