# The parameter dialogs: their logic (window-free) and their thin windows.
add_library(numora_parameter_dialogs STATIC ${CMAKE_CURRENT_LIST_DIR}/parameter_dialogs.cpp)
target_link_libraries(numora_parameter_dialogs PUBLIC numora_options numora_grid_document numora_numtext numora_platform)

add_library(numora_parameter_dialog_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/parameter_dialog_windows.h
  ${CMAKE_CURRENT_LIST_DIR}/parameter_dialog_windows.cpp)
target_link_libraries(numora_parameter_dialog_windows
  PUBLIC numora_parameter_dialogs numora_main_window numora_workbench Qt6::Widgets)
numora_program_links(numora_parameter_dialog_windows)

# The dialogs' window factories.
add_library(numora_parameter_dialog_factories STATIC ${CMAKE_CURRENT_LIST_DIR}/parameter_dialog_factories.cpp)
target_link_libraries(numora_parameter_dialog_factories PUBLIC numora_parameter_dialog_windows)
