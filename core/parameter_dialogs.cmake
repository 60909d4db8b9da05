# The parameter dialogs: their logic (window-free) and their thin windows.
add_library(numora_parameter_dialogs STATIC ${CMAKE_CURRENT_LIST_DIR}/parameter_dialogs.cpp)
target_link_libraries(numora_parameter_dialogs PUBLIC numora_options numora_grid_document numora_numtext numora_platform)
