numora_add_gtest(result_grid_fill_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/result_grid_fill_test.cpp
                 LIBS numora_result_grid_fill numora_table_commands numora_ui_testing)
numora_add_gtest(notepad_text_test
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/notepad_text_test.cpp
                         ${CMAKE_CURRENT_LIST_DIR}/editor_file_test.cpp
                         ${CMAKE_CURRENT_LIST_DIR}/notepad_search_test.cpp
                         ${CMAKE_CURRENT_LIST_DIR}/rtf_text_test.cpp
                 LIBS numora_notepad_text numora_ui_testing)
numora_add_qtest(report_windows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/report_windows_test.cpp
                 LIBS numora_report_window_bindings numora_ui_testing numora_qt_gtest_main)
numora_add_qtest(rich_text_document_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/rich_text_document_test.cpp
                 LIBS numora_report_windows numora_qt_gtest_main)
