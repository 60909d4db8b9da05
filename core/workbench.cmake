# The main window's command context: selection, prologue, status, reports,
# command bindings and the start-up settings. Qt-free apart from the UI
# service it calls through.
numora_library(numora_workbench STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/command_registry.cpp
          ${CMAKE_CURRENT_LIST_DIR}/report.cpp
          ${CMAKE_CURRENT_LIST_DIR}/report_numbers.cpp
          ${CMAKE_CURRENT_LIST_DIR}/startup_settings.cpp
          ${CMAKE_CURRENT_LIST_DIR}/workbench.cpp
  PUBLIC numora_arrays numora_format numora_menu_table numora_grid_document numora_platform)
