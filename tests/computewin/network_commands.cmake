# The network commands run headless over a scripted UiService.
numora_add_gtest(network_commands_test
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_commands_test.cpp
                 LIBS numora_network_commands numora_ui_testing)
# The reading of the network, apart from the commands' messages.
numora_add_gtest(network_input_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_input_test.cpp
                 LIBS numora_network_input numora_ui_testing)
