# The dialogs' window factories.
numora_library(numora_parameter_dialog_factories STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/parameter_dialog_factories.cpp
  PUBLIC numora_parameter_dialog_windows)
