numora_add_gtest(selection_sorts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/selection_sorts_test.cpp
                 LIBS numora_selection_sorts)
