# The math library QnMath32W as plain C++: n-dimensional arrays, matrices and
# boxed numbers as data objects, their operators and element access; the
# script functions (constructors, printing, slices and fills, matrix and
# element-wise functions, arrayfun and the nonlinear solver netn). The
# element-wise functions' vector loops use SLEEF (libsleef-dev); the wider
# loops are built for their instruction sets and chosen at run time.
pkg_check_modules(sleef REQUIRED IMPORTED_TARGET sleef)
set(_math_vector_loops "")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  set(_math_vector_loops ${CMAKE_CURRENT_LIST_DIR}/elementary_kernels_avx.cpp
                         ${CMAKE_CURRENT_LIST_DIR}/elementary_kernels_avx512.cpp)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/elementary_kernels_avx.cpp
                              PROPERTIES COMPILE_OPTIONS -mavx)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/elementary_kernels_avx512.cpp
                              PROPERTIES COMPILE_OPTIONS -mavx512f)
endif()
numora_library(numora_math_core STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/array_kernels.cpp
          ${CMAKE_CURRENT_LIST_DIR}/element_access.cpp
          ${CMAKE_CURRENT_LIST_DIR}/index_checks.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_library.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_objects.cpp
          ${CMAKE_CURRENT_LIST_DIR}/math_tables.cpp
          ${CMAKE_CURRENT_LIST_DIR}/object_limits.cpp
          ${CMAKE_CURRENT_LIST_DIR}/operators.cpp
          ${CMAKE_CURRENT_LIST_DIR}/type_callback.cpp
          ${CMAKE_CURRENT_LIST_DIR}/array_printing.cpp
          ${CMAKE_CURRENT_LIST_DIR}/array_sum.cpp
          ${CMAKE_CURRENT_LIST_DIR}/arrayfun.cpp
          ${CMAKE_CURRENT_LIST_DIR}/constructors.cpp
          ${CMAKE_CURRENT_LIST_DIR}/elementary_functions.cpp
          ${CMAKE_CURRENT_LIST_DIR}/elementary_kernels.cpp
          ${_math_vector_loops}
          ${CMAKE_CURRENT_LIST_DIR}/extended_sum.cpp
          ${CMAKE_CURRENT_LIST_DIR}/fills.cpp
          ${CMAKE_CURRENT_LIST_DIR}/function_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/gauss_full_pivot.cpp
          ${CMAKE_CURRENT_LIST_DIR}/grids.cpp
          ${CMAKE_CURRENT_LIST_DIR}/netn.cpp
          ${CMAKE_CURRENT_LIST_DIR}/number_list.cpp
          ${CMAKE_CURRENT_LIST_DIR}/products.cpp
          ${CMAKE_CURRENT_LIST_DIR}/reshape.cpp
          ${CMAKE_CURRENT_LIST_DIR}/slice_selection.cpp
          ${CMAKE_CURRENT_LIST_DIR}/slicing.cpp
          ${CMAKE_CURRENT_LIST_DIR}/spaced_values.cpp
  PUBLIC numora_extension_common numora_large_blocks
  PRIVATE PkgConfig::sleef)
