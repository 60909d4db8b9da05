# What the linear-programming commands share: kinds, direction question,
# solver choice and messages.
add_library(numora_lp_formulation STATIC ${CMAKE_CURRENT_LIST_DIR}/lp_formulation.cpp)
target_link_libraries(numora_lp_formulation PUBLIC numora_task_bench numora_simplex numora_lp_bridge
                                            PRIVATE numora_platform)
set_target_properties(numora_lp_formulation PROPERTIES AUTOMOC OFF)

# 线性规划, 竞争策略 and 运输规划, with the table of their items.
add_library(numora_lp_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/lp_commands.cpp)
target_link_libraries(numora_lp_commands PUBLIC numora_lp_formulation numora_task_command_steps)
set_target_properties(numora_lp_commands PROPERTIES AUTOMOC OFF)
