# The computation window as a target of the settings dialog's decimals.
add_library(numora_settings_decimals STATIC ${CMAKE_CURRENT_LIST_DIR}/settings_decimals.cpp)
target_link_libraries(numora_settings_decimals PUBLIC numora_parameter_dialog_windows)
