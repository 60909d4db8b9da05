# The function window's equation pages as logic, window-free and Qt-free, over
# the solvers and the formula evaluator.
numora_library(numora_equation_pages STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/equation_pages.cpp
  PUBLIC numora_equation_solvers numora_function_pages numora_parser numora_numtext numora_platform_core)
