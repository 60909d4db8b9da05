# Binds the computation window as a target of the settings dialog's decimals.
# The computation window's library reaches the program whole by its own
# fragment, so only its header is used here.
add_library(numora_settings_decimals STATIC ${CMAKE_CURRENT_LIST_DIR}/settings_decimals.cpp)
target_link_libraries(numora_settings_decimals PUBLIC numora_parameter_dialog_windows)
numora_program_links("$<LINK_LIBRARY:WHOLE_ARCHIVE,numora_settings_decimals>")
