# The weighted-mean command of the computation window, with the table of its item.
add_library(numora_weighted_mean_command STATIC ${CMAKE_CURRENT_LIST_DIR}/weighted_mean_command.cpp)
target_link_libraries(numora_weighted_mean_command PUBLIC numora_task_command_steps)
set_target_properties(numora_weighted_mean_command PROPERTIES AUTOMOC OFF)
