# Qt-free: least-squares regression, polynomial fits and the best degree,
# least-absolute-deviation line and the two-column correlation measures.
numora_library(numora_regression STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/regression_kernels.cpp
          ${CMAKE_CURRENT_LIST_DIR}/householder_least_squares.cpp
          ${CMAKE_CURRENT_LIST_DIR}/pivoted_least_squares.cpp
          ${CMAKE_CURRENT_LIST_DIR}/double_householder_fold.cpp
          ${CMAKE_CURRENT_LIST_DIR}/polynomial_fit.cpp
          ${CMAKE_CURRENT_LIST_DIR}/polynomial_passes.cpp
          ${CMAKE_CURRENT_LIST_DIR}/polynomial_passes_dispatch.cpp
          ${CMAKE_CURRENT_LIST_DIR}/lad_regression.cpp
          ${CMAKE_CURRENT_LIST_DIR}/correlation.cpp
  PUBLIC numora_arrays)

# The polynomial passes sum in double-doubles, which need every product and
# sum rounded on its own; on x86-64 they are built a second time for AVX2 with
# fused multiply-add, taken at run time where the processor has both.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/polynomial_passes.cpp PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  target_sources(numora_regression PRIVATE ${CMAKE_CURRENT_LIST_DIR}/polynomial_passes_wide.cpp)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/polynomial_passes_wide.cpp
                              PROPERTIES COMPILE_OPTIONS "-ffp-contract=off;-mavx2;-mfma")
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/polynomial_passes_dispatch.cpp
                              PROPERTIES COMPILE_DEFINITIONS NUMORA_WIDE_PASSES_BUILT)
endif()
