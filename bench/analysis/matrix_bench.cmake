# The LAPACK peers are loaded by path at run time (the reference libraries and
# OpenBLAS), so the benchmark links no BLAS or LAPACK of its own.
numora_add_benchmark(matrix_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_bench.cpp
                     LIBS numora_matrix ${CMAKE_DL_LIBS})
