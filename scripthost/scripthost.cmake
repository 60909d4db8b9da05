# The engine host: loading the engine and its extension libraries, the
# extension list, compiling and running scripts, the watchdog; Qt only for the
# message-box bridge. The windows over it are a library of their own.
add_library(numora_scripthost STATIC
  ${CMAKE_CURRENT_LIST_DIR}/compile_errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/evaluation_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extension_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_handle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/output_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pane_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_counts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/watchdog.cpp)
target_link_libraries(numora_scripthost PUBLIC numora_platform numora_grid_document ${CMAKE_DL_LIBS})
set_target_properties(numora_scripthost PROPERTIES AUTOMOC OFF)

# The script window's reference data (function and operator records, example
# scripts, the example index file) as plain C++.
add_library(numora_script_reference STATIC
  ${CMAKE_CURRENT_LIST_DIR}/reference_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reference_texts.cpp)
target_link_libraries(numora_script_reference PUBLIC numora_scripthost numora_platform numora_numtext)
set_target_properties(numora_script_reference PROPERTIES AUTOMOC OFF)

# The script window with its file, edit, font, print and help commands and
# reference lists, and the extension list window.
add_library(numora_script_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/extension_list_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extension_list_window.h
  ${CMAKE_CURRENT_LIST_DIR}/script_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_window.h
  ${CMAKE_CURRENT_LIST_DIR}/script_window_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_windows_binding.cpp)
target_link_libraries(numora_script_window PUBLIC numora_scripthost numora_script_reference numora_main_window
                                                  numora_grid Qt6::Widgets)

# The program runs scripts only with the engine beside it.
add_dependencies(numora_script_window tavrix_engine)
