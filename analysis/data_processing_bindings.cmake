# The table of the main window's data-processing items.
numora_library(numora_data_processing_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_processing_bindings.cpp
  PUBLIC numora_data_processing)
