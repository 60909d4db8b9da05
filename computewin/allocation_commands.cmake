# The allocation and knapsack commands of the computation window and the
# table of their items.
add_library(numora_allocation_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/allocation_commands.cpp)
target_link_libraries(numora_allocation_commands PUBLIC numora_task_command_steps numora_allocation_routines)
set_target_properties(numora_allocation_commands PROPERTIES AUTOMOC OFF)
