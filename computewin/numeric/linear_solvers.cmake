# Qt-free: solvers for systems of linear equations.
add_library(numora_linear_solvers STATIC ${CMAKE_CURRENT_LIST_DIR}/linear_solvers.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/refined_solve.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/least_squares.cpp)
target_link_libraries(numora_linear_solvers PUBLIC numora_options numora_arrays)
set_target_properties(numora_linear_solvers PROPERTIES AUTOMOC OFF)
