# The reading of the network typed into the grid (no message boxes).
add_library(numora_network_input STATIC ${CMAKE_CURRENT_LIST_DIR}/network_input.cpp)
target_link_libraries(numora_network_input PUBLIC numora_task_bench)
set_target_properties(numora_network_input PROPERTIES AUTOMOC OFF)

# The network commands' side of it: the selection and the messages.
add_library(numora_network_input_messages STATIC ${CMAKE_CURRENT_LIST_DIR}/network_input_messages.cpp)
target_link_libraries(numora_network_input_messages PUBLIC numora_network_input)
set_target_properties(numora_network_input_messages PROPERTIES AUTOMOC OFF)
