# 指派问题 and the table of its item.
add_library(numora_assignment_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/assignment_commands.cpp)
target_link_libraries(numora_assignment_commands PUBLIC numora_lp_formulation numora_hungarian)
set_target_properties(numora_assignment_commands PROPERTIES AUTOMOC OFF)
