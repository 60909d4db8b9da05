# Qt-free: memory for large buffers (huge pages, freed blocks kept for reuse).
numora_library(numora_large_blocks STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/large_blocks.cpp)
