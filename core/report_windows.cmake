# The result window and the report notepad.
numora_library(numora_report_windows STATIC MOC PROGRAM
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_topmost.cpp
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
          ${CMAKE_CURRENT_LIST_DIR}/report_notepad.cpp
  PUBLIC numora_notepad_text numora_result_grid_fill numora_grid_view_appearance numora_table_commands
         numora_main_window numora_grid Qt6::Widgets Qt6::PrintSupport)
