# MTavrix32w.dll: the engine's module library.
numora_library(tavrix_module MODULE HIDDEN
  FILE_NAME MTavrix32w.dll
  OUTPUT_DIR ${NUMORA_BIN_DIR}
  EXPORTS ${CMAKE_SOURCE_DIR}/cmake/library_entry.map
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/module/module_library.cpp
  PRIVATE ${CMAKE_DL_LIBS})
