# The network commands run headless over a scripted UiService.
numora_add_gtest(network_commands_test
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_commands_test.cpp
                 LIBS numora_network_commands numora_ui_testing)
