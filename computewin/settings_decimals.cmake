# The computation window as a target of the settings dialog's decimals.
numora_library(numora_settings_decimals STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_decimals.cpp
  PUBLIC numora_parameter_dialog_windows)
