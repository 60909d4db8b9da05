# Qt-free: the special functions, radix conversion, factorisation and
# integral behind the function window's pages.
numora_library(numora_function_routines STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/special_functions.cpp
          ${CMAKE_CURRENT_LIST_DIR}/radix_conversion.cpp
          ${CMAKE_CURRENT_LIST_DIR}/prime_factors.cpp
          ${CMAKE_CURRENT_LIST_DIR}/boole_integral.cpp
  PUBLIC numora_numtext numora_parser)
