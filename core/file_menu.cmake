# The main window's file menu and the table of its items.
numora_library(numora_file_menu STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_menu_commands.cpp
  PUBLIC numora_table_commands numora_workbench)
