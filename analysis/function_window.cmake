# The function window, its factory, its launchers and their table.
add_library(numora_function_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/function_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/function_window_equations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/function_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/function_window_pictures/function_window_pictures.qrc)
target_link_libraries(numora_function_window
  PUBLIC numora_function_pages numora_equation_pages numora_workbench numora_jpeg numora_main_window Qt6::Widgets)
