# The undirected network commands of the computation window and the table of
# their items.
numora_library(numora_network_distance_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/network_distance_commands.cpp
  PUBLIC numora_task_command_steps numora_network_input_messages numora_network_distances)
