# The decision-table and input-output commands of the computation window,
# bound to their items when linked whole.
add_library(numora_decision_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/decision_commands.cpp)
target_link_libraries(numora_decision_commands PUBLIC numora_task_command_steps numora_allocation_routines
                                                      numora_matrix numora_two_range_kernels)
set_target_properties(numora_decision_commands PROPERTIES AUTOMOC OFF)
numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_decision_commands>")
