# Qt-free: the nonlinear system solvers and Muller's root finder.
add_library(numora_equation_solvers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/nonlinear_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/muller_roots.cpp)
target_link_libraries(numora_equation_solvers PUBLIC numora_options numora_arrays)

# Qt-free: the function window's equation pages over the solvers and the
# formula evaluator.
add_library(numora_equation_pages STATIC ${CMAKE_CURRENT_LIST_DIR}/equation_pages.cpp)
target_link_libraries(numora_equation_pages
  PUBLIC numora_equation_solvers numora_function_pages numora_parser numora_numtext numora_platform)
