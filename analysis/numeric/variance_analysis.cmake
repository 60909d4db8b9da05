# Qt-free: elimination determinant, correlation and covariance matrices with
# their partial matrices, one-way and two-way analysis of variance.
numora_library(numora_variance_analysis STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/elimination_determinant.cpp
          ${CMAKE_CURRENT_LIST_DIR}/correlation_matrices.cpp
          ${CMAKE_CURRENT_LIST_DIR}/variance_analysis.cpp
  PUBLIC numora_arrays numora_regression)
