# The X/Y column choice in the field picker, shared by the two-column
# commands. An ordinary library: each command library links it, and the
# program takes only what they use.
add_library(numora_column_picker STATIC ${CMAKE_CURRENT_LIST_DIR}/column_picker.cpp)
target_link_libraries(numora_column_picker PUBLIC numora_workbench numora_parameter_dialog_windows)
