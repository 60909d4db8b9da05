# The correlation, covariance and variance-analysis commands of the
# regression menu, bound to their menu items when the library is linked whole.
add_library(numora_correlation_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/correlation_commands.cpp)
target_link_libraries(numora_correlation_commands
  PUBLIC numora_workbench numora_variance_analysis numora_parameter_dialog_windows numora_column_picker)
numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_correlation_commands>")
