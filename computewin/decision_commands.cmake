# The decision-table and input-output commands of the computation window and
# the table of their items.
add_library(numora_decision_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/decision_commands.cpp)
target_link_libraries(numora_decision_commands PUBLIC numora_task_command_steps numora_allocation_routines
                                                      numora_matrix numora_two_range_kernels)
set_target_properties(numora_decision_commands PROPERTIES AUTOMOC OFF)
