# The grid: a Qt-free cell document.
numora_library(numora_grid_document STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_document.cpp
  PUBLIC numora_platform_core numora_large_blocks)
