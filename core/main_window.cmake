# The main window, the tips window and the program's start-up.
add_library(numora_main_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.h
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.h
  ${CMAKE_CURRENT_LIST_DIR}/tip_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tip_window.h
  ${CMAKE_CURRENT_LIST_DIR}/toolbar_icons.cpp)
target_link_libraries(numora_main_window PUBLIC numora_workbench numora_grid Qt6::Widgets)
numora_program_links(numora_main_window)
