# Qt-free: Hessenberg and tridiagonal reductions, QR and Jacobi eigenvalues,
# trace and matrix norms.
numora_library(numora_eigen STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/eigen_routines.cpp
          ${CMAKE_CURRENT_LIST_DIR}/jacobi_eigen.cpp
          ${CMAKE_CURRENT_LIST_DIR}/jacobi_rotation.cpp
  PUBLIC numora_arrays numora_matrix)

# The Jacobi sweeps rotate in double-doubles, which need every product and sum
# rounded on its own; on x86-64 the rotation is built a second time for AVX2
# with fused multiply-add and a third time for AVX-512, taken at run time
# where the processor has them.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/jacobi_eigen.cpp ${CMAKE_CURRENT_LIST_DIR}/jacobi_rotation.cpp
                            PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  target_sources(numora_eigen PRIVATE ${CMAKE_CURRENT_LIST_DIR}/jacobi_rotation_wide.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/jacobi_rotation_widest.cpp)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/jacobi_rotation_wide.cpp
                              PROPERTIES COMPILE_OPTIONS "-ffp-contract=off;-mavx2;-mfma")
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/jacobi_rotation_widest.cpp
                              PROPERTIES COMPILE_OPTIONS "-ffp-contract=off;-mavx512f;-mavx2;-mfma")
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/jacobi_rotation.cpp
                              PROPERTIES COMPILE_DEFINITIONS NUMORA_WIDE_JACOBI_BUILT)
endif()
