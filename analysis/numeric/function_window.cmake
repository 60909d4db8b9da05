# Qt-free: the special functions, radix conversion, factorisation, integral
# and page logic of the function window.
numora_library(numora_function_pages STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/special_functions.cpp
          ${CMAKE_CURRENT_LIST_DIR}/radix_conversion.cpp
          ${CMAKE_CURRENT_LIST_DIR}/prime_factors.cpp
          ${CMAKE_CURRENT_LIST_DIR}/boole_integral.cpp
          ${CMAKE_CURRENT_LIST_DIR}/function_pages.cpp
  PUBLIC numora_numtext numora_parser)
