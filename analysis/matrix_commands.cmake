# The one-block matrix commands of the main window, bound to their menu items
# when the library is linked whole.
add_library(numora_matrix_commands STATIC ${CMAKE_CURRENT_LIST_DIR}/matrix_commands.cpp)
target_link_libraries(numora_matrix_commands PUBLIC numora_workbench numora_matrix)
numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_matrix_commands>")
