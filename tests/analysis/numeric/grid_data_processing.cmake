numora_add_gtest(grid_data_processing_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_data_processing_test.cpp
                 LIBS numora_grid_data_processing)
