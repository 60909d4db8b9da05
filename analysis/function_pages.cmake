# The function window's pages as logic, window-free and Qt-free: the fields'
# texts in, the answers and messages out.
numora_library(numora_function_pages STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/function_pages.cpp
  PUBLIC numora_function_routines numora_numtext numora_parser numora_platform_core)
