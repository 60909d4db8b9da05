# The one-block matrix commands of the main window and the table of their
# menu items.
add_library(numora_matrix_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/matrix_commands.cpp)
target_link_libraries(numora_matrix_commands PUBLIC numora_workbench numora_matrix)
