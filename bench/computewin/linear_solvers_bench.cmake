find_package(LAPACK REQUIRED)
numora_add_benchmark(linear_solvers_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_solvers_bench.cpp
                     LIBS numora_linear_solvers lapacke ${LAPACK_LIBRARIES})
numora_add_benchmark(least_squares_command_bench
                     SOURCES ${CMAKE_CURRENT_LIST_DIR}/least_squares_command_bench.cpp
                     LIBS numora_linear_equation_commands numora_ui_testing
                          lapacke ${LAPACK_LIBRARIES})
