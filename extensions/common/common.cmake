# What the extension libraries share: the entry and registration pattern, the
# bound kernel, the run-error frame, handles, output, the message-box hook and
# the small numeric helpers. Qt-free; linked into each extension library.
add_library(numora_extension_common STATIC
  ${CMAKE_CURRENT_LIST_DIR}/data_extension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/evaluation_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extension_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_real.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kernel_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lcg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_error.cpp)
target_link_libraries(numora_extension_common PUBLIC numora_options ${CMAKE_DL_LIBS})
set_target_properties(numora_extension_common PROPERTIES AUTOMOC OFF CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
