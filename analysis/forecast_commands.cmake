# The commands of the forecast menu and the table of their items.
numora_library(numora_forecast_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/forecast_commands.cpp
  PUBLIC numora_workbench numora_regression numora_fit_report numora_forecasting numora_pad_text
         numora_parameter_dialogs numora_column_picker)
