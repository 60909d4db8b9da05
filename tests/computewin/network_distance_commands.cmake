# The undirected network commands run headless over a scripted UiService.
numora_add_gtest(network_distance_commands_test
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_distance_commands_test.cpp
                 LIBS numora_network_distance_commands numora_ui_testing)
