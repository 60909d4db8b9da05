# The assignment report, and the assignment solved as a linear programme.
add_library(numora_assignment_report STATIC ${CMAKE_CURRENT_LIST_DIR}/assignment_report.cpp)
target_link_libraries(numora_assignment_report PUBLIC numora_lp_formulation numora_task_command_steps)
set_target_properties(numora_assignment_report PROPERTIES AUTOMOC OFF)

# 指派问题 and the table of its item.
add_library(numora_assignment_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/assignment_commands.cpp)
target_link_libraries(numora_assignment_commands PUBLIC numora_assignment_report numora_hungarian)
set_target_properties(numora_assignment_commands PROPERTIES AUTOMOC OFF)
