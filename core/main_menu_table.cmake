# Qt-free: the menu and tool-bar table types and the main window's tables.
add_library(numora_menu_table STATIC ${CMAKE_CURRENT_LIST_DIR}/menu_table.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/main_menu_table.cpp)
target_link_libraries(numora_menu_table PUBLIC numora_options)
