# The matrix-decomposition commands of the main window and the table of their
# menu items.
numora_library(numora_decomposition_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/decomposition_commands.cpp
  PUBLIC numora_workbench numora_matrix numora_eigen)
