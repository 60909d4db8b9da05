find_package(LAPACK REQUIRED)
numora_add_benchmark(matrix_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_bench.cpp
                     LIBS numora_matrix lapacke ${LAPACK_LIBRARIES})
