# Qt-free: the main window's menus as data.
add_library(numora_menu_table STATIC ${CMAKE_CURRENT_LIST_DIR}/main_menu_table.cpp)
target_link_libraries(numora_menu_table PUBLIC numora_options)
