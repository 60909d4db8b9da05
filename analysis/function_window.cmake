# The function window and its factory.
numora_library(numora_function_window STATIC MOC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/function_window.cpp
          ${CMAKE_CURRENT_LIST_DIR}/function_window_equations.cpp
          ${CMAKE_CURRENT_LIST_DIR}/function_window_pictures/function_window_pictures.qrc
  PUBLIC numora_function_pages numora_equation_pages numora_workbench numora_jpeg numora_main_window
         Qt6::Widgets)
