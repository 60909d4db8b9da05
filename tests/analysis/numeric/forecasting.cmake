numora_add_gtest(forecasting_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/forecasting_test.cpp LIBS numora_forecasting)
