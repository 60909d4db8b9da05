# The one-block matrix commands of the main window and the table of their
# menu items.
numora_library(numora_matrix_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_commands.cpp
  PUBLIC numora_workbench numora_matrix)
