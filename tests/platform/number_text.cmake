numora_add_gtest(number_text_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/number_text_test.cpp LIBS numora_numtext)
