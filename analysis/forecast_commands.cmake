# The commands of the forecast menu and the table of their items; the
# fixed-width text columns of their reports.
add_library(numora_pad_text STATIC ${CMAKE_CURRENT_LIST_DIR}/pad_text.cpp)
target_link_libraries(numora_pad_text PUBLIC numora_options numora_platform)

add_library(numora_forecast_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/forecast_commands.cpp)
target_link_libraries(numora_forecast_commands
  PUBLIC numora_workbench numora_regression numora_fit_report numora_forecasting numora_pad_text
         numora_parameter_dialog_windows numora_column_picker)
