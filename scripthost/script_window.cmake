# The script window with its file, edit, font, print and help commands and
# reference lists, and the extension list window.
numora_library(numora_script_window STATIC MOC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/extension_list_window.cpp
          ${CMAKE_CURRENT_LIST_DIR}/extension_list_window.h
          ${CMAKE_CURRENT_LIST_DIR}/script_window.cpp
          ${CMAKE_CURRENT_LIST_DIR}/script_window.h
          ${CMAKE_CURRENT_LIST_DIR}/script_window_commands.cpp
          ${CMAKE_CURRENT_LIST_DIR}/script_windows_binding.cpp
  PUBLIC numora_scripthost numora_script_reference numora_main_window numora_notepad_text numora_grid Qt6::Widgets)

# The program runs scripts only with the engine beside it.
add_dependencies(numora_script_window tavrix_engine)
