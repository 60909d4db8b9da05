# The parameter dialogs' logic, window-free.
numora_library(numora_parameter_dialogs STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/parameter_dialogs.cpp
  PUBLIC numora_grid_document numora_numtext numora_platform)
