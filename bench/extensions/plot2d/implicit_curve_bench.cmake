# The implicit curve of qn2d::Plot through the engine against contourpy's
# marching squares over a numpy grid.
numora_add_benchmark(implicit_curve_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/implicit_curve_bench.cpp
                     LIBS ${CMAKE_DL_LIBS})
target_compile_definitions(implicit_curve_bench PRIVATE NUMORA_BIN_DIR="${NUMORA_BIN_DIR}"
                                                        NUMORA_DLL_DIR="${NUMORA_DLL_DIR}")
add_dependencies(implicit_curve_bench tavrix_kernel tavrix_module qndata_extension qn2d_library)
