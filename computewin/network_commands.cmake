# The network commands of the computation window and the table of their items.
add_library(numora_network_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/network_commands.cpp)
target_link_libraries(numora_network_commands PUBLIC numora_task_command_steps numora_network_input_messages
                                                      numora_network_routines)
set_target_properties(numora_network_commands PROPERTIES AUTOMOC OFF)
