numora_add_gtest(equation_solvers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/equation_solvers_test.cpp
                 LIBS numora_equation_solvers)
