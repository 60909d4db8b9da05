# The network input the network commands share.
add_library(numora_network_input STATIC ${CMAKE_CURRENT_LIST_DIR}/network_input.cpp)
target_link_libraries(numora_network_input PUBLIC numora_task_bench)
set_target_properties(numora_network_input PROPERTIES AUTOMOC OFF)
