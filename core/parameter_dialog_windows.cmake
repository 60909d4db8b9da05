# The parameter dialogs' thin windows.
numora_library(numora_parameter_dialog_windows STATIC MOC PROGRAM
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/parameter_dialog_windows.h
          ${CMAKE_CURRENT_LIST_DIR}/parameter_dialog_windows.cpp
  PUBLIC numora_parameter_dialogs numora_main_window numora_workbench Qt6::Widgets)
