numora_add_gtest(grid_document_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_document_test.cpp
                 LIBS numora_grid_document)
numora_add_qtest(grid_model_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_model_test.cpp LIBS numora_grid)
numora_add_qtest(grid_view_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_view_test.cpp LIBS numora_grid
                 numora_ui_testing)
