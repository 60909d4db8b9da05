# The Markov forecast command of the computation window, with the table of its item.
add_library(numora_markov_forecast_command STATIC ${CMAKE_CURRENT_LIST_DIR}/markov_forecast_command.cpp)
target_link_libraries(numora_markov_forecast_command PUBLIC numora_task_command_steps numora_markov_chain)
set_target_properties(numora_markov_forecast_command PROPERTIES AUTOMOC OFF)
