# Qt-free: Hessenberg and tridiagonal reductions, QR and Jacobi eigenvalues,
# trace and matrix norms.
add_library(numora_eigen STATIC ${CMAKE_CURRENT_LIST_DIR}/eigen_routines.cpp)
target_link_libraries(numora_eigen PUBLIC numora_options numora_arrays numora_matrix)
