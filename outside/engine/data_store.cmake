# The data extension's object store.
numora_library(qndata_store STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/data/object_store.cpp
  PUBLIC numora_large_blocks)
