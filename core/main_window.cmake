# The main window, the tips window, the program's start-up and the chrome
# (tool bar, status bar, menus) the grid windows build from their tables.
numora_library(numora_main_window STATIC MOC PROGRAM
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
          ${CMAKE_CURRENT_LIST_DIR}/main_window.h
          ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
          ${CMAKE_CURRENT_LIST_DIR}/startup.h
          ${CMAKE_CURRENT_LIST_DIR}/tip_window.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tip_window.h
          ${CMAKE_CURRENT_LIST_DIR}/toolbar_icons.cpp
          ${CMAKE_CURRENT_LIST_DIR}/window_chrome.cpp
          ${CMAKE_CURRENT_LIST_DIR}/window_chrome.h
  PUBLIC numora_workbench numora_grid Qt6::Widgets)
