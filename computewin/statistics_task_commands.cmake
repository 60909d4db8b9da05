# The regression, weighted-mean and Markov commands of the computation
# window, with the tables of their items.
add_library(numora_statistics_task_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/regression_task_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/weighted_mean_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/markov_forecast_command.cpp)
target_link_libraries(numora_statistics_task_commands PUBLIC numora_task_command_steps numora_regression
                                                               numora_markov_chain)
set_target_properties(numora_statistics_task_commands PROPERTIES AUTOMOC OFF)
