# The linear-equation commands of the computation window and the table of
# their items.
add_library(numora_linear_equation_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/linear_equation_commands.cpp)
target_link_libraries(numora_linear_equation_commands PUBLIC numora_task_command_steps numora_linear_solvers
                                                              numora_matrix)
set_target_properties(numora_linear_equation_commands PROPERTIES AUTOMOC OFF)
