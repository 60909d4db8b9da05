# 线性规划, 竞争策略 and 运输规划, with the table of their items.
numora_library(numora_lp_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lp_commands.cpp
  PUBLIC numora_lp_formulation numora_task_command_steps)
