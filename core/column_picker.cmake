# The X/Y column choice in the field picker, shared by the two-column
# commands. An ordinary library: each command library links it, and the
# program takes only what they use.
numora_library(numora_column_picker STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/column_picker.cpp
  PUBLIC numora_workbench numora_parameter_dialogs)
