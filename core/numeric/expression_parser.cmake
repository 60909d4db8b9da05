# Qt-free formula evaluator (draws random numbers and raises math errors
# through the platform library).
add_library(numora_parser STATIC
  ${CMAKE_CURRENT_LIST_DIR}/expression_compiler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/expression_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/expression_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/expression_routines.cpp)
target_link_libraries(numora_parser PUBLIC numora_options numora_numtext numora_platform)
