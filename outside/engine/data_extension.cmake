# QnData32W.dll: the data extension.
numora_library(qndata_extension MODULE HIDDEN
  FILE_NAME QnData32W.dll
  OUTPUT_DIR ${NUMORA_DLL_DIR}
  EXPORTS ${CMAKE_SOURCE_DIR}/cmake/library_entry.map
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/data/data_extension.cpp
  PRIVATE qndata_store ${CMAKE_DL_LIBS})

# Everything the engine consists of, for the targets that load it.
add_custom_target(tavrix_engine DEPENDS tavrix_kernel tavrix_module qndata_extension)
