# The correlation, covariance and variance-analysis commands of the
# regression menu and the table of their menu items.
numora_library(numora_correlation_commands STATIC
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/correlation_commands.cpp
  PUBLIC numora_workbench numora_variance_analysis numora_factor_layout numora_parameter_dialogs
         numora_column_picker)
