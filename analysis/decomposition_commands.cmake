# The matrix-decomposition commands of the main window, bound to their menu
# items when the library is linked whole.
add_library(numora_decomposition_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/decomposition_commands.cpp)
target_link_libraries(numora_decomposition_commands PUBLIC numora_workbench numora_matrix numora_eigen)
numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_decomposition_commands>")
