# The zip writer's own quick deflate, Qt-free.
numora_library(numora_deflate STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/deflate_encoder.cpp)
