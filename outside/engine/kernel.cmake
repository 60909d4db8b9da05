# tavrix32w.dll: the engine's kernel, exporting its calling interface.
numora_library(tavrix_kernel MODULE HIDDEN NO_UNDEFINED
  FILE_NAME tavrix32w.dll
  OUTPUT_DIR ${NUMORA_BIN_DIR}
  EXPORTS ${CMAKE_CURRENT_LIST_DIR}/kernel/exports.map
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/kernel/exports.cpp
  PRIVATE tavrix_core)
