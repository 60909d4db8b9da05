# The Markov forecast command of the computation window, with the table of its item.
numora_library(numora_markov_forecast_command STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/markov_forecast_command.cpp
  PUBLIC numora_task_command_steps numora_markov_chain)
