# The window itself, its own item and its factory.
numora_library(numora_task_window STATIC MOC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/task_window.cpp
          ${CMAKE_CURRENT_LIST_DIR}/task_window.h
  PUBLIC numora_task_bench numora_main_window numora_grid Qt6::Widgets)
