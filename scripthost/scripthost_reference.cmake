# The script window's reference data (function and operator records, example
# scripts, the example index file) as plain C++, and the window's file, edit,
# font, print and help commands and reference lists.
add_library(numora_script_reference STATIC
  ${CMAKE_CURRENT_LIST_DIR}/reference_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reference_texts.cpp)
target_link_libraries(numora_script_reference PUBLIC numora_scripthost numora_platform numora_numtext)
set_target_properties(numora_script_reference PROPERTIES AUTOMOC OFF)

target_sources(numora_script_window PRIVATE ${CMAKE_CURRENT_LIST_DIR}/script_window_commands.cpp)
target_link_libraries(numora_script_window PUBLIC numora_script_reference)
