# Qt-free: the menu and tool-bar table types and the main window's tables.
numora_library(numora_menu_table STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_table.cpp
          ${CMAKE_CURRENT_LIST_DIR}/main_menu_table.cpp)
