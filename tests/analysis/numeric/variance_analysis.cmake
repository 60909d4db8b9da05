numora_add_gtest(variance_analysis_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/variance_analysis_test.cpp
                 LIBS numora_variance_analysis)
