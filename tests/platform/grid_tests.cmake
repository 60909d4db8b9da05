numora_add_gtest(grid_document_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_document_test.cpp
                 LIBS numora_grid_document)
