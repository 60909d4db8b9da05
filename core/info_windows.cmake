# The chart window, the system information window, the read-only text
# windows and the About box.
numora_library(numora_info_windows STATIC MOC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_window.cpp
          ${CMAKE_CURRENT_LIST_DIR}/chart_window.h
          ${CMAKE_CURRENT_LIST_DIR}/info_texts.cpp
          ${CMAKE_CURRENT_LIST_DIR}/info_windows.cpp
          ${CMAKE_CURRENT_LIST_DIR}/info_windows.h
          ${CMAKE_CURRENT_LIST_DIR}/system_info_window.cpp
          ${CMAKE_CURRENT_LIST_DIR}/system_info_window.h
  PUBLIC numora_chart_logic numora_system_info numora_workbench numora_main_window Qt6::Widgets Qt6::Charts)
