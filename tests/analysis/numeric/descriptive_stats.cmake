numora_add_gtest(descriptive_stats_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/descriptive_stats_test.cpp
                 LIBS numora_descriptive_stats)
