numora_add_gtest(weighted_mean_markov_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/weighted_mean_markov_test.cpp
                 LIBS numora_weighted_mean_command numora_markov_forecast_command numora_ui_testing)
