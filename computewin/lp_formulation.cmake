# What the linear-programming commands share: kinds, direction question,
# solver choice and messages.
numora_library(numora_lp_formulation STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lp_formulation.cpp
  PUBLIC numora_task_bench numora_simplex numora_lp_bridge
  PRIVATE numora_platform)
