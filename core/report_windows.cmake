# The result window and the report notepad, with the text tools and the
# result grid's filling they run on.
add_library(numora_notepad_text STATIC
  ${CMAKE_CURRENT_LIST_DIR}/notepad_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notepad_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtf_text.cpp)
target_link_libraries(numora_notepad_text PUBLIC numora_options numora_platform numora_grid_document Qt6::Core)

add_library(numora_result_grid_fill STATIC ${CMAKE_CURRENT_LIST_DIR}/result_grid_fill.cpp)
target_link_libraries(numora_result_grid_fill PUBLIC numora_options numora_workbench numora_grid_document)

add_library(numora_report_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/window_topmost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_window_frame.h
  ${CMAKE_CURRENT_LIST_DIR}/report_window_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rich_text_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notepad_editor.h
  ${CMAKE_CURRENT_LIST_DIR}/notepad_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notepad_find_dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/notepad_find_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_window.h
  ${CMAKE_CURRENT_LIST_DIR}/result_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_notepad.h
  ${CMAKE_CURRENT_LIST_DIR}/report_notepad.cpp)
target_link_libraries(numora_report_windows
  PUBLIC numora_notepad_text numora_result_grid_fill numora_grid_view_appearance numora_table_commands
         numora_main_window numora_grid
         Qt6::Widgets Qt6::PrintSupport)
numora_program_links(numora_report_windows)

# The presenter and the window factories (the windows above stay a library
# others may link without them).
add_library(numora_report_window_bindings STATIC ${CMAKE_CURRENT_LIST_DIR}/report_windows.cpp)
target_link_libraries(numora_report_window_bindings PUBLIC numora_report_windows)
