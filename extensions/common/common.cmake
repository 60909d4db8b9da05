# What the extension libraries share: the entry and registration pattern, the
# bound kernel, the run-error frame, handles, output, the message-box hook and
# the small numeric helpers. Qt-free; linked into each extension library.
numora_library(numora_extension_common STATIC HIDDEN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_extension.cpp
          ${CMAKE_CURRENT_LIST_DIR}/evaluation_watch.cpp
          ${CMAKE_CURRENT_LIST_DIR}/extension_library.cpp
          ${CMAKE_CURRENT_LIST_DIR}/format_real.cpp
          ${CMAKE_CURRENT_LIST_DIR}/kernel_api.cpp
          ${CMAKE_CURRENT_LIST_DIR}/lcg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/message_box_hook.cpp
          ${CMAKE_CURRENT_LIST_DIR}/output.cpp
          ${CMAKE_CURRENT_LIST_DIR}/run_error.cpp
  PUBLIC ${CMAKE_DL_LIBS})
