# The regression commands of the computation window, with the table of their items.
add_library(numora_regression_task_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/regression_task_commands.cpp)
target_link_libraries(numora_regression_task_commands PUBLIC numora_task_command_steps numora_regression)
set_target_properties(numora_regression_task_commands PROPERTIES AUTOMOC OFF)
