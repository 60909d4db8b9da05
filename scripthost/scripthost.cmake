# The engine host: loading the engine and its extension libraries, the
# extension list, compiling and running scripts, the watchdog; Qt only for the
# message-box bridge. The windows over it are a library of their own.
numora_library(numora_scripthost STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/compile_errors.cpp
          ${CMAKE_CURRENT_LIST_DIR}/engine_host.cpp
          ${CMAKE_CURRENT_LIST_DIR}/evaluation_watch.cpp
          ${CMAKE_CURRENT_LIST_DIR}/extension_list.cpp
          ${CMAKE_CURRENT_LIST_DIR}/host_message_box.cpp
          ${CMAKE_CURRENT_LIST_DIR}/library_handle.cpp
          ${CMAKE_CURRENT_LIST_DIR}/output_buffer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/pane_text.cpp
          ${CMAKE_CURRENT_LIST_DIR}/result_output.cpp
          ${CMAKE_CURRENT_LIST_DIR}/script_counts.cpp
          ${CMAKE_CURRENT_LIST_DIR}/watchdog.cpp
  PUBLIC numora_platform numora_grid_document ${CMAKE_DL_LIBS})
