numora_add_gtest(linear_solvers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/linear_solvers_test.cpp
                 LIBS numora_linear_solvers numora_numtext)
numora_add_gtest(least_squares_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/least_squares_test.cpp
                 LIBS numora_linear_solvers)
foreach(_t linear_solvers_test least_squares_test)
  target_compile_definitions(${_t} PRIVATE
                             NUMORA_SOLVER_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/linear_systems_lapack.txt")
endforeach()
