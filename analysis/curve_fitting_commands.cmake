# The curve-fitting commands of the regression menu and the table of their
# menu items.
numora_library(numora_curve_fitting_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_fitting_commands.cpp
  PUBLIC numora_workbench numora_regression numora_fit_report numora_parameter_dialogs
         numora_column_picker)
