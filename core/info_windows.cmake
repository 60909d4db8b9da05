# The chart window, the system information window, the read-only text
# windows and the About box, with their window-free logic.
add_library(numora_chart_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/chart_series.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formula_plot.cpp)
target_link_libraries(numora_chart_logic PUBLIC numora_options numora_parser numora_numtext)

add_library(numora_system_info STATIC
  ${CMAKE_CURRENT_LIST_DIR}/system_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_probe.cpp)
target_link_libraries(numora_system_info PUBLIC numora_options)

add_library(numora_info_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/chart_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_window.h
  ${CMAKE_CURRENT_LIST_DIR}/info_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_windows.h
  ${CMAKE_CURRENT_LIST_DIR}/system_info_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_info_window.h)
target_link_libraries(numora_info_windows
  PUBLIC numora_chart_logic numora_system_info numora_workbench numora_main_window Qt6::Widgets Qt6::Charts)
