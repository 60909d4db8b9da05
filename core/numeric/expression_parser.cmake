# Qt-free formula evaluator (draws random numbers and raises math errors
# through the platform library).
numora_library(numora_parser STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/expression_compiler.cpp
          ${CMAKE_CURRENT_LIST_DIR}/expression_parser.cpp
          ${CMAKE_CURRENT_LIST_DIR}/expression_program.cpp
          ${CMAKE_CURRENT_LIST_DIR}/expression_routines.cpp
  PUBLIC numora_numtext numora_platform_core)
