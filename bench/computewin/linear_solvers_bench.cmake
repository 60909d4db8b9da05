find_package(LAPACK REQUIRED)
numora_add_benchmark(linear_solvers_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_solvers_bench.cpp
                     LIBS numora_linear_solvers lapacke ${LAPACK_LIBRARIES})
