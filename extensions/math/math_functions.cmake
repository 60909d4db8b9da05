# The math module's script functions: constructors, printing, slices and
# fills, matrix and element-wise functions, arrayfun and the nonlinear
# solver netn. Qt-free; part of the library's core.
target_sources(numora_math_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/array_printing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/array_sum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arrayfun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/constructors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/elementary_functions.cpp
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
  ${CMAKE_CURRENT_LIST_DIR}/spaced_values.cpp)
