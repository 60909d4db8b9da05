# Qt-free: the report number formatter.
numora_library(numora_format STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/format_result.cpp
  PUBLIC numora_numtext)
