# The matrix-decomposition commands of the main window and the table of their
# menu items.
add_library(numora_decomposition_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/decomposition_commands.cpp)
target_link_libraries(numora_decomposition_commands PUBLIC numora_workbench numora_matrix numora_eigen)
