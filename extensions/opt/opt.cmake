# The qnopt module's base: option parsing, result arrays and the simplex
# search as plain C++.
numora_library(numora_qnopt_core STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nelder_mead.cpp
          ${CMAKE_CURRENT_LIST_DIR}/option_parser.cpp
          ${CMAKE_CURRENT_LIST_DIR}/result_array.cpp)
