# Qt-free: least-squares regression, polynomial fits and the best degree,
# least-absolute-deviation line and the two-column correlation measures.
add_library(numora_regression STATIC
  ${CMAKE_CURRENT_LIST_DIR}/regression_kernels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/householder_least_squares.cpp
  ${CMAKE_CURRENT_LIST_DIR}/double_householder_fold.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polynomial_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lad_regression.cpp
  ${CMAKE_CURRENT_LIST_DIR}/correlation.cpp)
target_link_libraries(numora_regression PUBLIC numora_options numora_arrays)
